#pragma once

#include "vitrine/display/hosted_pc.hpp"
#include "vitrine/display/renderer.hpp"
#include "vitrine/record/ansi_painter.hpp"
#include "vitrine/terminal/curses_terminal.hpp"

namespace vitrine::bench {

// Where a straightforward emulation ends up, for comparison: it spins on
// the wall clock instead of sleeping, is handed every frame (so an idle
// keyboard lets one frame pass per poll) and repaints the whole screen at
// each as plain escape sequences. The curses terminal sets the terminal
// up, decodes keys and restores it; it draws nothing itself.
class NaiveHost final : public PlatformHost, public InputSource, public OutputPort {
 public:
  NaiveHost();

  InputSource& input() override { return *this; }
  OutputPort& output() override { return *this; }
  void detached(Machine& pc, const Frame& last) override { terminal_.close(&last, &pc.keyboard()); }

  Nanos clock() override { return terminal_.clock(); }
  bool wait_until(Nanos deadline, const KeyboardBuffer& keys) override;
  void read_input(KeyboardBuffer& keys) override { terminal_.read_input(keys); }
  void present(const Frame& frame) override;
  FramesWanted frames_wanted() const override { return {.every_frame = true}; }

 private:
  CursesTerminal terminal_;
  Renderer renderer_;
  record::AnsiPainter painter_;
};

}  // namespace vitrine::bench
