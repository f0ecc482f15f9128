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
  // Frames slept through by an idle poll are shown, not skipped.
  const Nanos now = wall();
  return !catching_up_ && now - at > pc.timing().frame_period() ? now : at;
}

void PacedHost::keyboard_idle(Machine& pc) {
  const Nanos next = idle_until(pc);
  for (;;) {
    const bool input = port_.wait_until(origin_ + next);
    if (input) port_.read_input(pc.keyboard());
    if (!pc.keyboard().empty()) break;
    if (wall() >= next) break;
  }
  if (pc.keyboard().empty() && wall() - next > pc.timing().frame_period()) {
    pc.advance_to(next);  // woken far too late (a hidden tab): the frame's end skips to the wall clock
    return;
  }
  // A key that came in before `next` goes on from when it came.
  catching_up_ = true;
  pc.advance_to(pc.keyboard().empty() ? next : std::min(wall(), next));
  catching_up_ = false;
}

}  // namespace vitrine
