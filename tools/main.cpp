#include <iostream>
#include <string_view>
#include <vector>

#include "tools/headless_cli.hpp"

int main(int argc, char** argv) {
  // Streams of their own, so that a failed read of standard input shows.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = vitrine::headless::headless_main(args, std::cin, std::cout, std::cerr);
  // What was printed must have been written for the status to hold.
  if (!std::cout.flush()) {
    std::cerr << "vitrine-headless: cannot write to standard output\n";
    return vitrine::headless::kExitFailed;
  }
  return status;
}
