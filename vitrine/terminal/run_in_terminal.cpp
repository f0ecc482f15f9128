#include "vitrine/terminal/run_in_terminal.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "vitrine/terminal/terminal_host.hpp"

namespace vitrine {
namespace {

void say(std::string_view name, const char* what) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what);
}

}  // namespace

int run_in_terminal(std::string_view name, const std::function<void()>& program, const AdapterChoice& adapter) {
  try {
    TerminalPC pc(adapter);
    program();
  } catch (const TerminalUnavailable& e) {
    say(name, e.what());
    return 2;
  } catch (const std::exception& e) {
    say(name, e.what());
    return 1;
  }
  return 0;
}

}  // namespace vitrine
