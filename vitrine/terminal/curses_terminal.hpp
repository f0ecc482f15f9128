#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/display/hosted_pc.hpp"
#include "vitrine/display/input_source.hpp"
#include "vitrine/display/output_port.hpp"
#include "vitrine/terminal/terminal_choice.hpp"

namespace vitrine {

// There is no terminal to show the PC on: standard input or output is not
// a terminal, or its type is unknown.
class TerminalUnavailable : public HostUnavailable {
 public:
  using HostUnavailable::HostUnavailable;
};

// The user's terminal on standard input and output, through ncurses: the
// alternate screen, keys decoded, output sent as changes only, resize,
// Ctrl-Z and the ending signals handled at the next call (see
// SignalGuard). Ctrl-C, SIGTERM and SIGHUP end the program there, with the
// terminal restored, by that signal's own default action (a shell sees
// status 128 + its number, and a shell loop stops). The mouse's
// presses, releases and drags go to the PC's mouse driver while the
// program has it on.
class CursesTerminal final : public InputSource, public OutputPort {
 public:
  // Shows the frames in `look`, as the PC's own pixels where `graphics`
  // (or, when not given, VITRINE_GRAPHICS) allows and the terminal takes
  // them and has room, else in cells. Throws TerminalUnavailable.
  explicit CursesTerminal(const Look& look = Look(), std::optional<Graphics> graphics = std::nullopt);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Nanos clock() override;
  bool wait_until(Nanos deadline, const KeyboardBuffer& keys) override;
  void read_input(KeyboardBuffer& keys) override;
  void present(const Frame& frame) override;
  int mouse_buttons() const override { return kMouseButtons; }
  // Mouse reporting is on in the terminal while the driver is; it goes off
  // again whenever the terminal is given back (at the end, on a signal,
  // on Ctrl-Z).
  void use_mouse(MouseDriver* mouse) override;

  // Gives the terminal back as it was and, when `last` is given, leaves
  // that frame on the normal screen, in colour, with the cursor below it;
  // the keys in `unread`, which the program did not read, go back into
  // the terminal's input for the shell, where the system allows. Later
  // calls do nothing; nor do the calls above.
  void close(const Frame* last, const KeyboardBuffer* unread = nullptr);

  GlyphSet glyphs() const;
  ansi::ColourDepth depth() const;
  // How the screen was drawn at the start and why, in a few words
  // ("sixel at 1x: ...", "cells: ...").
  const std::string& graphics_note() const;
  // A line (its newline included) written to standard error once the
  // terminal is given back, should a signal end the program (Ctrl-C,
  // SIGTERM, SIGHUP, or a fatal one); a program that ends otherwise says
  // its own.
  void set_parting_line(std::string line);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vitrine
