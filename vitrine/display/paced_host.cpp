#include "vitrine/display/paced_host.hpp"

#include <algorithm>

#include "vitrine/display/blink.hpp"

namespace vitrine {

PacedHost::PacedHost(Machine& pc, DisplayPort& port) : pc_(pc), port_(port), origin_(port.clock()) { pc_.attach(this); }

PacedHost::~PacedHost() {
  if (mouse_on_) port_.use_mouse(nullptr);
  pc_.attach(nullptr);
}

void PacedHost::follow_mouse() {
  if (pc_.mouse().on() == mouse_on_) return;
  mouse_on_ = !mouse_on_;
  port_.use_mouse(mouse_on_ ? &pc_.mouse() : nullptr);
}

bool PacedHost::wait_until(Nanos t) { return port_.wait_until(t == kNever ? kNever : origin_ + t); }

void PacedHost::sleep_until(Nanos t, int64_t frame) {
  while (wall() < t) {
    if (wait_until(t)) {
      port_.read_input(pc_.keyboard());
      port_.present(Frame::of(pc_, frame));
    }
  }
}

Nanos PacedHost::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  follow_mouse();
  if (answering_) {
    answering_ = false;
    // The answer to a key goes out when the program next waits, not when
    // this frame's time comes.
    if (wall() < at) {
      owed_ = true;
      return at;
    }
  }
  sleep_until(at, frame);
  port_.present(Frame::of(pc, frame));
  owed_ = false;
  // A sleep that ended a little late is not falling behind: the next
  // frame's deadline makes it up, and the machine's time stays the PC's.
  const Nanos now = wall();
  return now - at > pc.timing().frame_period() ? now : at;
}

int64_t PacedHost::next_frame_wanted(const Machine& pc, int64_t frame) { return next_frame_to_show(pc, frame); }

void PacedHost::show_now(Machine& pc) {
  answering_ = false;
  if (!owed_ && !pc.picture_changed()) return;
  port_.present(Frame::of(pc, pc.frame()));
  pc.picture_shown();
  owed_ = false;
}

void PacedHost::keyboard_idle(Machine& pc) {
  // A program that drew before it polled may be animating: one frame
  // passes, as on the PC. Otherwise nothing changes until the next frame
  // due (a blink phase) or a key.
  const Nanos due = owed_ || pc.picture_changed() ? pc.timing().next_vblank_start(pc.now()) : pc.next_frame_due();
  follow_mouse();
  show_now(pc);
  for (;;) {
    if (wait_until(due)) {
      const uint64_t pointed = pc.mouse().events();
      port_.read_input(pc.keyboard());
      if (!pc.keyboard().empty() || pc.mouse().events() != pointed) {
        // Go on from when the key (or the pointer's event) came.
        pc.advance_to(std::min(wall(), due));
        answering_ = true;
        return;
      }
      port_.present(Frame::of(pc, pc.frame()));
    }
    if (due != kNever && wall() >= due) break;
  }
  pc.advance_to(due);
}

void PacedHost::delay_started(Machine& pc, double) {
  follow_mouse();
  show_now(pc);
}

}  // namespace vitrine
