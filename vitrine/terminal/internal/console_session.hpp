#pragma once

// The Windows console while the program has it: its modes set for VT
// output and input, given back however the program ends; one sleep on its
// input, a waitable timer and Ctrl-C; its input as terminal bytes. Only
// one exists at a time. Internal to the console host (Windows only).

#include <memory>
#include <string>
#include <string_view>

#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

struct ConsoleSize {
  int rows = 0, cols = 0;
};

class ConsoleSession {
 public:
  // Takes the console of standard input and output: VT processing on the
  // output (the code page UTF-8), VT input on the input where the console
  // has it, Ctrl-C and Ctrl-Break noted (see ending()). Throws
  // HostUnavailable where either is not a console, or the console takes
  // no VT sequences (before Windows 10).
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // What the emergency restore writes before the modes go back (leaving
  // the alternate screen, showing the cursor ...).
  void set_reset_bytes(std::string_view bytes);

  // Sleeps until the clock (steady_clock, in nanoseconds) reaches
  // `deadline` (kNever: no end), a key gives bytes to take, the window is
  // resized, or Ctrl-C or Ctrl-Break comes; true for all but the first.
  // Events that give nothing (releases, focus) are read and dropped
  // without ending it.
  bool wait_until(Nanos deadline);
  // The bytes of the keys read so far, taken.
  std::string take_input();
  // Whether the window was resized since the last call.
  bool take_resize();
  // CTRL_C_EVENT or CTRL_BREAK_EVENT once one has come, else -1. A second
  // one before the program has ended restores the console and ends the
  // process at once.
  int ending() const;

  // The console window's size in cells.
  ConsoleSize size() const;
  // Writes all of `bytes` (UTF-8 with VT sequences) to the console.
  void write(std::string_view bytes);

  // Puts the modes, code pages and cursor back as they were, writing the
  // reset bytes first; later calls (and the emergency restore) do nothing.
  void restore();
  // Ends the process as Ctrl-C or Ctrl-Break does (STATUS_CONTROL_C_EXIT).
  [[noreturn]] static void die_of_ctrl();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vitrine
