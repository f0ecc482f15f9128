// A program on the terminal host that fails as its argument says, once its
// screen is up: "exception", "exit", "terminate", "abort" or "segv".
#include <signal.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "vitrine/machine/console.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"
#include "vitrine/video/string_write.hpp"

namespace {

[[noreturn]] void fail(const std::string& how) {
  if (how == "exception") throw std::runtime_error("the program failed");
  if (how == "exit") std::exit(3);
  if (how == "terminate") std::terminate();
  if (how == "segv") raise(SIGSEGV);
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string how = argc > 1 ? argv[1] : "";
  return vitrine::run_in_terminal("failing_program", [&] {
    vitrine::QPRINT(1, 1, "ready to fail", 0x1F);
    vitrine::DELAY(1);
    fail(how);
  });
}
