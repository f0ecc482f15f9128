#include "vitrine/display/paced_host.hpp"

#include <algorithm>
#include <utility>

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
  const bool ahead = std::exchange(ahead_until_, -1) == at;
  if (answering_ || ahead) {
    // The answer to a key goes out when the program next waits, not when
    // this frame's time comes, even should that time have passed: half an
    // answer is never shown. Nor is a frame the machine ran ahead to.
    owed_ = answering_ || owed_;
    answering_ = false;
    const Nanos now = wall();
    return now - at > pc.timing().frame_period() ? now : at;
  }
  sleep_until(at, frame);
  port_.present(Frame::of(pc, frame));
  owed_ = false;
  // A sleep that ended a little late is not falling behind: the next
  // frame's deadline makes it up, and the machine's time stays the PC's.
  const Nanos now = wall();
  return now - at > pc.timing().frame_period() ? now : at;
}

int64_t PacedHost::next_frame_wanted(const Machine& pc, int64_t frame) {
  // Asked at every frame: the page is looked at again only once written.
  if (blinks_seen_at_ != pc.page_writes()) {
    blinks_ = page_blinks(pc.page0());
    blinks_seen_at_ = pc.page_writes();
  }
  return blinks_ ? next_blink_phase(frame) : kNoFrame;
}

void PacedHost::show_now(Machine& pc) {
  answering_ = false;
  if (!owed_ && !pc.picture_changed()) return;
  port_.present(Frame::of(pc, pc.frame()));
  pc.picture_shown();
  owed_ = false;
}

void PacedHost::catch_up(Machine& pc) {
  // What the program drew after running ahead is shown in its own time.
  if (std::exchange(ran_ahead_, false) && (owed_ || pc.picture_changed())) sleep_until(pc.now(), pc.frame());
}

void PacedHost::keyboard_idle(Machine& pc) {
  const bool answered = std::exchange(answered_, false);
  catch_up(pc);
  // A program that drew before it polled may be animating: one frame
  // passes, as on the PC. Otherwise nothing changes until the next frame
  // due (a blink phase) or a key.
  const bool drew = owed_ || pc.picture_changed();
  const Nanos due = drew ? pc.timing().next_vblank_start(pc.now()) : pc.next_frame_due();
  follow_mouse();
  show_now(pc);
  if (drew && answered) {
    // The first poll after a key's answer: the frame passes at once, the
    // machine running ahead of the wall clock by less than a frame, so
    // that a menu waiting for the next key sleeps in one wait, woken once
    // per key. A program that draws on is caught up at its next wait.
    ahead_until_ = due;
    ran_ahead_ = true;
    pc.advance_to(due);
    return;
  }
  for (;;) {
    if (wait_until(due)) {
      const uint64_t pointed = pc.mouse().events();
      port_.read_input(pc.keyboard());
      if (!pc.keyboard().empty() || pc.mouse().events() != pointed) {
        // Go on from when the key (or the pointer's event) came.
        pc.advance_to(std::min(wall(), due));
        answering_ = true;
        answered_ = true;
        return;
      }
      port_.present(Frame::of(pc, pc.frame()));
    }
    if (due != kNever && wall() >= due) break;
  }
  pc.advance_to(due);
}

void PacedHost::delay_started(Machine& pc, double) {
  answered_ = false;
  catch_up(pc);
  follow_mouse();
  show_now(pc);
}

}  // namespace vitrine
