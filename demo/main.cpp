// vitrine-demo: the demonstration program in the user's terminal.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo.hpp"
#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"

namespace {

constexpr std::string_view kUsage = "usage: vitrine-demo [--adapter cga|ega|vga|mda [--phosphor green|amber|white]]";

// An argument quoted for the user's terminal: no control code passes.
std::string quoted(std::string_view arg) {
  constexpr size_t kLongest = 100;
  std::string q = "'";
  for (const char c : arg.substr(0, kLongest)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '\\') {
      q += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      q += hex;
    }
  }
  return q + (arg.size() > kLongest ? "'..." : "'");
}

int usage_error(const std::string& what) {
  std::fprintf(stderr, "vitrine-demo: %s (%.*s)\n", what.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  vitrine::AdapterChoice adapter;
  std::vector<std::string_view> rest;
  try {
    rest = vitrine::take_adapter_options(argc, argv, adapter);
  } catch (const vitrine::AdapterOptionError& e) {
    return usage_error(e.what());
  }
  for (const std::string_view arg : rest) {
    if (arg.starts_with("-")) return usage_error("unknown option " + quoted(arg));
    return usage_error("unexpected argument " + quoted(arg));
  }
  return vitrine::run_in_terminal("vitrine-demo", vitrine::demo::run_demo, adapter);
}
