/*
 * Skips frames that look the same while a delay lasts, and cuts long waits short. delay_started
 * records when the pause ends; before that time, frame_ended returns at once if nothing visible
 * changed since the last frame passed on. Other frames go to the base host's pacing.
 */
#include "bench/delay_aware_host.hpp"

#include <algorithm>
#include <cmath>

#include "vitrine/screen/console.hpp"

namespace vitrine::bench {
namespace {

bool looks_the_same(const Frame& a, const Frame& b) {
  if (a.page != b.page || a.border != b.border || a.cursor != b.cursor) return false;
  if (blink_hidden(a.number) == blink_hidden(b.number)) return true;
  // Attributes sit at odd offsets, with bit 7 for blinking: 0x07 looks alike in both phases, 0x87
  // does not.
  for (size_t i = 1; i < a.page.size(); i += 2) {
    if (a.page[i] & 0x80) return false;
  }
  return true;
}

}  // namespace

Nanos DelayAwareHost::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  Frame now = Frame::of(pc, frame);
  if (at < delay_end_ && shown_ && looks_the_same(now, *shown_)) return at;
  shown_ = std::move(now);
  return PacedHost::frame_ended(pc, frame, at);
}

void DelayAwareHost::delay_started(const Machine& pc, double seconds) {
  delay_end_ = tick_time(ticks_at(pc.now()) + delay_ticks(seconds));
}

bool ShortSleeps::wait_until(Nanos deadline) {
  constexpr Nanos kLongest = 100'000'000;
  return port_.wait_until(std::min(deadline, clock() + kLongest));
}

DelayAwarePC::DelayAwarePC(const DisplayProfile& profile)
    : port_(terminal_), machine_(profile), host_(machine_, port_), scope_(machine_) {}

DelayAwarePC::~DelayAwarePC() {
  const Frame last = Frame::of(machine_, machine_.frame());
  terminal_.close(&last);
}

}  // namespace vitrine::bench
