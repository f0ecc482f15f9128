#include "vitrine/display/paced_host.hpp"

#include <algorithm>

namespace vitrine {

PacedHost::PacedHost(Machine& pc, DisplayPort& port) : pc_(pc), port_(port), origin_(port.clock()) { pc_.attach(this); }

PacedHost::~PacedHost() { pc_.attach(nullptr); }

void PacedHost::sleep_until(Nanos t) {
  while (wall() < t) {
    if (port_.wait_until(origin_ + t)) port_.read_input(pc_.keyboard());
  }
}

Nanos PacedHost::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  sleep_until(at);
  port_.present(Frame::of(pc, frame));
  // A sleep that ended a little late is not falling behind: the next
  // frame's deadline makes it up, and the machine's time stays the PC's.
  const Nanos now = wall();
  return now - at > pc.timing().frame_period() ? now : at;
}

void PacedHost::keyboard_idle(Machine& pc) {
  const Nanos next = pc.timing().next_vblank_start(pc.now());
  for (;;) {
    const bool input = port_.wait_until(origin_ + next);
    if (input) port_.read_input(pc.keyboard());
    if (!pc.keyboard().empty()) {
      // The key came in before the frame was due: go on from when it came.
      pc.advance_to(std::min(wall(), next));
      return;
    }
    if (wall() >= next) break;
  }
  pc.advance_to(next);
}

}  // namespace vitrine
