#pragma once

#include "vitrine/display/paced_host.hpp"
#include "vitrine/display/renderer.hpp"
#include "vitrine/record/ansi_painter.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/terminal/curses_terminal.hpp"

namespace vitrine::bench {

// Where a straightforward emulation ends up, for comparison: it spins on
// the wall clock instead of sleeping, and repaints the whole screen at every
// frame as plain escape sequences. The curses terminal sets the terminal up,
// decodes keys and restores it; it draws nothing itself.
class NaiveTerminal final : public DisplayPort {
 public:
  explicit NaiveTerminal(CursesTerminal& terminal);

  Nanos clock() override { return terminal_.clock(); }
  bool wait_until(Nanos deadline) override;
  void read_input(KeyboardBuffer& keys) override { terminal_.read_input(keys); }
  void present(const Frame& frame) override;

 private:
  CursesTerminal& terminal_;
  Renderer renderer_;
  record::AnsiPainter painter_;
};

// The pacing host as it was before it learnt to sleep: it is handed every
// frame, and an idle keyboard lets one frame pass per poll.
class EveryFrameHost final : public PacedHost {
 public:
  using PacedHost::PacedHost;
  int64_t next_frame_wanted(const Machine&, int64_t frame) override { return frame + 1; }
};

// TerminalPC with the naive terminal under the host that sees every frame.
class NaivePC {
 public:
  explicit NaivePC(const DisplayProfile& profile);
  ~NaivePC();
  NaivePC(const NaivePC&) = delete;
  NaivePC& operator=(const NaivePC&) = delete;

 private:
  CursesTerminal terminal_;
  NaiveTerminal port_;
  Machine machine_;
  EveryFrameHost host_;
  PcScope scope_;
};

}  // namespace vitrine::bench
