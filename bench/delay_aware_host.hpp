#pragma once

#include <optional>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/paced_host.hpp"
#include "vitrine/screen/current_pc.hpp"
#include "vitrine/screen/machine.hpp"
#include "vitrine/terminal/curses_terminal.hpp"

namespace vitrine::bench {

// An experiment: the pacing host, except that during a DELAY the frames
// that show the same picture as the last one shown are neither waited for
// nor presented, so a pause costs one wakeup instead of one per frame.
class DelayAwareHost final : public PacedHost {
 public:
  using PacedHost::PacedHost;

  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override;
  void delay_started(const Machine& pc, double seconds) override;

 private:
  Nanos delay_end_ = 0;
  std::optional<Frame> shown_;
};

// Sleeps of at most 100 ms: the kernel lets a poll oversleep by 0.1% of
// its timeout, 10 ms on a 10 s pause.
class ShortSleeps final : public DisplayPort {
 public:
  explicit ShortSleeps(DisplayPort& port) : port_(port) {}
  Nanos clock() override { return port_.clock(); }
  bool wait_until(Nanos deadline) override;
  void read_input(KeyboardBuffer& keys) override { port_.read_input(keys); }
  void present(const Frame& frame) override { port_.present(frame); }

 private:
  DisplayPort& port_;
};

// TerminalPC with that host.
class DelayAwarePC {
 public:
  explicit DelayAwarePC(const DisplayProfile& profile);
  ~DelayAwarePC();
  DelayAwarePC(const DelayAwarePC&) = delete;
  DelayAwarePC& operator=(const DelayAwarePC&) = delete;

 private:
  CursesTerminal terminal_;
  ShortSleeps port_;
  Machine machine_;
  DelayAwareHost host_;
  PcScope scope_;
};

}  // namespace vitrine::bench
