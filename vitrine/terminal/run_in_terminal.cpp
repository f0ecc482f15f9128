#include "vitrine/terminal/run_in_terminal.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "vitrine/terminal/terminal_host.hpp"

namespace vitrine {
namespace {

void say(std::string_view name, const char* what) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what);
}

}  // namespace

int run_in_terminal(std::string_view name, const std::function<void()>& program, const TerminalChoice& adapter) {
  // Where the user chose, the choice made is said once the terminal is back.
  const bool say_graphics = adapter.graphics || std::getenv("VITRINE_GRAPHICS");
  std::string graphics;
  int status = 0;
  try {
    TerminalPC pc(adapter);
    graphics = pc.graphics_note();
    if (say_graphics) pc.set_parting_line(std::string(name) + ": graphics: " + graphics + "\n");
    program();
  } catch (const TerminalUnavailable& e) {
    say(name, e.what());
    return 2;
  } catch (const std::exception& e) {
    say(name, e.what());
    status = 1;
  }
  if (say_graphics && !graphics.empty()) say(name, ("graphics: " + graphics).c_str());
  return status;
}

}  // namespace vitrine
