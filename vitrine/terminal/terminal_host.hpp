#pragma once

#ifdef _WIN32
// On Windows the terminal is the console: its host has no curses and no
// terminfo.
#include "vitrine/terminal/console_host.hpp"

namespace vitrine {
using TerminalHost = ConsoleHost;
}  // namespace vitrine
#else

#include <string>
#include <string_view>

#include "vitrine/terminal/terminal_choice.hpp"
#include "vitrine/display/hosted_pc.hpp"
#include "vitrine/terminal/curses_terminal.hpp"

namespace vitrine {

// The user's terminal as a host (see HostedPC): every frame of the display
// shown as it ends, at the adapter's pace and in its look, keys typed
// going into the PC's keyboard buffer. The terminal reports the mouse only
// while the program has its driver on (mouse_reset), which takes the
// terminal's own text selection away meanwhile. When the PC is done with
// it the terminal is given back as it was, with the last frame left on
// the normal screen and the keys the program did not read left for the
// shell where the system allows. Throws TerminalUnavailable when standard
// input or output is not a terminal; only one can exist at a time.
class TerminalHost final : public PlatformHost {
 public:
  // `name` (the program's) starts what is said on stderr.
  explicit TerminalHost(const TerminalChoice& adapter = {}, std::string_view name = {});

  InputSource& input() override { return terminal_; }
  OutputPort& output() override { return terminal_; }
  void detached(Machine& pc, const Frame& last) override;
  // The error, then, where the user chose the graphics, the choice made.
  void ended(std::string_view name, int status, const std::string& error) override;

  // How the screen is drawn (cells, sixel or kitty graphics) and why.
  const std::string& graphics_note() const { return terminal_.graphics_note(); }
  // A line for standard error should a signal end the program (see
  // CursesTerminal::set_parting_line()).
  void set_parting_line(std::string line) { terminal_.set_parting_line(std::move(line)); }

 private:
  CursesTerminal terminal_;
  bool say_graphics_;
};

}  // namespace vitrine

#endif
