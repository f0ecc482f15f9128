#include "vitrine/terminal/terminal_host.hpp"

#include <cstdio>
#include <cstdlib>

namespace vitrine {

TerminalHost::TerminalHost(const TerminalChoice& adapter, std::string_view name)
    : terminal_(adapter.look(), adapter.graphics),
      // Where the user chose, the choice made is said once the terminal is back.
      say_graphics_(adapter.graphics || std::getenv("VITRINE_GRAPHICS")) {
  // Even when a signal ends the program.
  if (say_graphics_) terminal_.set_parting_line(std::string(name) + ": graphics: " + graphics_note() + "\n");
}

void TerminalHost::detached(Machine& pc, const Frame& last) { terminal_.close(&last, &pc.keyboard()); }

void TerminalHost::ended(std::string_view name, int status, const std::string& error) {
  PlatformHost::ended(name, status, error);
  if (say_graphics_ && !graphics_note().empty()) {
    std::fprintf(stderr, "%.*s: graphics: %s\n", static_cast<int>(name.size()), name.data(), graphics_note().c_str());
  }
}

}  // namespace vitrine
