#pragma once

#include "vitrine/display/port.hpp"
#include "vitrine/screen/machine.hpp"

namespace vitrine {

// Keeps a machine's clock in step with the wall clock and shows its frames
// on a terminal port. The machine runs ahead of the wall clock by at most
// one frame: at each frame's end the host sleeps until the wall clock
// reaches that frame's time, then presents it; a host that has fallen
// more than a frame behind (a slow terminal, a stopped process, a hidden
// browser tab) moves the machine on to the wall clock, and the frames in
// between are skipped. A sleep that wakes late by less than a frame does
// not move the machine's clock. While the program polls an empty keyboard,
// the host sleeps until the next frame is due (or idle_until()) or a key is
// typed.
//
// The machine's time 0 is the wall clock when the host is made.
class PacedHost : public Host {
 public:
  PacedHost(Machine& pc, DisplayPort& port);
  ~PacedHost() override;
  PacedHost(const PacedHost&) = delete;
  PacedHost& operator=(const PacedHost&) = delete;

  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override;
  void keyboard_idle(Machine& pc) override;

  // The wall clock in the machine's time.
  Nanos wall() { return port_.clock() - origin_; }

 protected:
  // How long a poll of the empty keyboard may sleep, unless a key comes:
  // to this machine time, after the next frame's end. By default that end.
  virtual Nanos idle_until(const Machine& pc) { return pc.timing().next_vblank_start(pc.now()); }

 private:
  // Sleeps until the machine time `t`, queueing keys typed meanwhile.
  void sleep_until(Nanos t);

  Machine& pc_;
  DisplayPort& port_;
  Nanos origin_;
  bool catching_up_ = false;  // the frames of an idle poll's sleep
};

}  // namespace vitrine
