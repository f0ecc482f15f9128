#pragma once

#include <memory>
#include <stdexcept>

#include "vitrine/display/look.hpp"
#include "vitrine/display/palette.hpp"
#include "vitrine/display/port.hpp"

namespace vitrine {

// There is no terminal to show the PC on: standard input or output is not
// a terminal, or its type is unknown.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's terminal on standard input and output, through ncurses: the
// alternate screen, keys decoded, output sent as changes only, resize,
// Ctrl-Z and the ending signals handled at the next call (see
// SignalGuard). Ctrl-C, SIGTERM and SIGHUP end the program there, with the
// terminal restored and status 128 + the signal's number. The mouse's
// presses, releases and drags go to the PC's mouse driver while the
// program has it on.
class CursesTerminal final : public DisplayPort {
 public:
  // Shows the frames in `look`. Throws TerminalUnavailable.
  explicit CursesTerminal(const Look& look = Look());
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Nanos clock() override;
  bool wait_until(Nanos deadline) override;
  void read_input(KeyboardBuffer& keys) override;
  void present(const Frame& frame) override;
  // Mouse reporting is on in the terminal while the driver is; it goes off
  // again whenever the terminal is given back (at the end, on a signal,
  // on Ctrl-Z).
  void use_mouse(MouseDriver* mouse) override;

  // Gives the terminal back as it was and, when `last` is given, leaves
  // that frame on the normal screen, in colour, with the cursor below it.
  // Later calls do nothing; nor do the calls above.
  void close(const Frame* last);

  GlyphSet glyphs() const;
  ColourDepth depth() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vitrine
