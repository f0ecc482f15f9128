#include "vitrine/display/paced_host.hpp"

#include <algorithm>
#include <utility>

#include "vitrine/display/blink.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine {
namespace {

using State = PacedHost::State;

// The program's last wait ended with a key, and it has not waited since.
bool answering_a_key(State s) { return s == State::kAnswering || s == State::kAnswerOwed || s == State::kAnswerPaced; }

}  // namespace

PacedHost::PacedHost(Machine& pc, InputSource& input, OutputPort& output)
    : pc_(pc), input_(input), output_(output), wanted_(output.frames_wanted()), origin_(input.clock()) {
  pc_.attach(this);
}

PacedHost::~PacedHost() {
  if (mouse_on_) input_.use_mouse(nullptr);
  pc_.attach(nullptr);
}

void PacedHost::follow_mouse() {
  if (pc_.mouse().on() == mouse_on_) return;
  mouse_on_ = !mouse_on_;
  input_.use_mouse(mouse_on_ ? &pc_.mouse() : nullptr);
}

void PacedHost::set_key_wait(bool waiting, Nanos at) {
  if (std::exchange(key_wait_, waiting) != waiting) input_.key_wait(waiting, at);
}

bool PacedHost::wait_until(Nanos t) {
  return input_.wait_until(t == kNever ? kNever : origin_ + t, pc_.keyboard());
}

void PacedHost::sleep_until(Nanos t, int64_t frame) {
  while (wall() < t) {
    if (wait_until(t)) {
      input_.read_input(pc_.keyboard());
      output_.present(Frame::of(pc_, frame));
    }
  }
}

Nanos PacedHost::go_on_from(Nanos at) {
  // A sleep that ended a little late is not falling behind: the next
  // frame's deadline makes it up, and the machine's time stays the PC's.
  const Nanos now = wall();
  return now - at > pc_.timing().frame_period() ? now : at;
}

Nanos PacedHost::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  follow_mouse();
  // A frame that ends while the program works, not polling, ends its wait.
  if (!polling_) set_key_wait(false, at);
  const bool ran_ahead_to_it = std::exchange(ahead_until_, -1) == at;
  switch (state_) {
    case State::kAnswering:
      // The answer to a key goes out when the program next waits, not when
      // this frame's time comes, even should that time have passed: half an
      // answer is never shown.
      state_ = State::kAnswerOwed;
      return go_on_from(at);
    case State::kRunningAhead:
      state_ = State::kAhead;
      break;
    default:
      break;
  }
  // Nor is the frame the machine ran ahead to.
  if (ran_ahead_to_it) return go_on_from(at);
  sleep_until(at, frame);
  output_.present(Frame::of(pc, frame));
  if (state_ == State::kAnswerOwed) state_ = State::kAnswerPaced;
  return go_on_from(at);
}

int64_t PacedHost::next_frame_wanted(const Machine& pc, int64_t frame) {
  if (wanted_.every_frame) return frame + 1;
  int64_t next = kNoFrame;
  if (wanted_.blink_phases) {
    // Asked at every frame: the page is looked at again only once written.
    if (blinks_seen_at_ != pc.page_writes()) {
      blinks_ = page_blinks(pc.page0());
      blinks_seen_at_ = pc.page_writes();
    }
    if (blinks_) next = next_blink_phase(frame);
  }
  const BiosCursor cursor = pc.cursor();
  if (wanted_.cursor_phases && cursor.row < kScreenRows && cursor.col < kScreenCols)
    next = std::min(next, next_cursor_phase(frame));
  return next;
}

void PacedHost::settle(Machine& pc) {
  const State was = std::exchange(state_, State::kPaced);
  // What the program drew after running ahead is shown in its own time.
  if ((was == State::kRunningAhead || was == State::kAhead) && pc.picture_changed())
    sleep_until(pc.now(), pc.frame());
  follow_mouse();
  if (was != State::kAnswerOwed && !pc.picture_changed()) return;
  output_.present(Frame::of(pc, pc.frame()));
  pc.picture_shown();
}

void PacedHost::keyboard_idle(Machine& pc) {
  set_key_wait(true, pc.now());
  // Frames that end inside the poll are part of the wait, however it ends.
  struct Polling {
    bool& on;
    explicit Polling(bool& flag) : on(flag) { on = true; }
    ~Polling() { on = false; }
  } polling(polling_);
  const auto done = [&] {
    if (!pc.keyboard().empty()) set_key_wait(false, pc.now());
  };
  const bool answered = answering_a_key(state_);
  // A program that drew before it polled may be animating: one frame
  // passes, as on the PC. Otherwise nothing changes until the next frame
  // due (a blink phase) or a key.
  const bool drew = state_ == State::kAnswerOwed || pc.picture_changed();
  const Nanos due = drew ? pc.timing().next_vblank_start(pc.now()) : pc.next_frame_due();
  settle(pc);
  if (drew && answered) {
    // The first poll after a key's answer: the frame passes at once, the
    // machine running ahead of the wall clock by less than a frame, so
    // that a menu waiting for the next key sleeps in one wait, woken once
    // per key. A program that draws on is caught up at its next wait.
    ahead_until_ = due;
    state_ = State::kRunningAhead;
    pc.advance_to(due);
    return done();
  }
  for (;;) {
    if (wait_until(due)) {
      const uint64_t pointed = pc.mouse().events();
      input_.read_input(pc.keyboard());
      if (!pc.keyboard().empty() || pc.mouse().events() != pointed) {
        // Go on from when the key (or the pointer's event) came.
        pc.advance_to(std::min(wall(), due));
        state_ = State::kAnswering;
        return done();
      }
      output_.present(Frame::of(pc, pc.frame()));
    }
    if (due != kNever && wall() >= due) break;
  }
  pc.advance_to(due);
  done();
}

void PacedHost::delay_started(Machine& pc, double) { settle(pc); }

}  // namespace vitrine
