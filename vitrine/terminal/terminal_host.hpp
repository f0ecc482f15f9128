#pragma once

#include <memory>

#include "vitrine/terminal/terminal_choice.hpp"
#include "vitrine/display/paced_host.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/terminal/curses_terminal.hpp"

namespace vitrine {

// The emulated PC in the user's terminal, installed as the current PC for
// its lifetime: every frame of the display shown as it ends, at the
// adapter's pace and in its look, keys typed going into the PC's keyboard buffer.
// It has a mouse driver installed; the terminal reports the mouse to it only
// while the program has it on (mouse_reset), which takes the terminal's own
// text selection away meanwhile.
//
// It powers on like the headless PC: page 0 blanks in attribute 7, cursor
// at the top left, border 0. When it ends (or close() is called) the
// terminal is given back as it was, with page 0 left on the normal screen.
// Throws TerminalUnavailable when standard input or output is not a
// terminal; only one can exist at a time.
class TerminalPC {
 public:
  explicit TerminalPC(const TerminalChoice& adapter = {});
  ~TerminalPC();
  TerminalPC(const TerminalPC&) = delete;
  TerminalPC& operator=(const TerminalPC&) = delete;

  Machine& machine() { return machine_; }
  const Machine& machine() const { return machine_; }

  // How the screen is drawn (cells, sixel or kitty graphics) and why.
  const std::string& graphics_note() const { return terminal_.graphics_note(); }
  // A line for standard error should a signal end the program (see
  // CursesTerminal::set_parting_line()).
  void set_parting_line(std::string line) { terminal_.set_parting_line(std::move(line)); }

  // Gives the terminal back now, leaving page 0 on it. The machine runs on
  // at the adapter's pace, unseen, and no more keys come.
  void close();

 private:
  CursesTerminal terminal_;
  Machine machine_;
  PacedHost host_;
  PcScope scope_;
};

}  // namespace vitrine
