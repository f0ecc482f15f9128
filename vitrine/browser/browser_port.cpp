/*
 * Turns the page's millisecond clock and its queued, packed integers into the nanoseconds, keys
 * and mouse calls the PC works with.
 */
#include "vitrine/browser/browser_port.hpp"

#include <cmath>
#include <limits>

#include "vitrine/browser/internal/page_calls.hpp"

namespace vitrine {

Nanos BrowserInput::clock() { return static_cast<Nanos>(std::llround(vitrine_page_clock_ms() * 1e6)); }

bool BrowserInput::wait_until(Nanos deadline, const KeyboardBuffer&) {
  // An endless wait becomes infinity, which no clock reaches, so only a key ends it.
  const double ms = deadline == kNever ? std::numeric_limits<double>::infinity() : static_cast<double>(deadline) / 1e6;
  return vitrine_page_wait(ms) != 0;
}

void BrowserInput::read_input(KeyboardBuffer& keys) {
  for (int k = vitrine_page_take_key(); k >= 0; k = vitrine_page_take_key()) {
    keys.push(Key{static_cast<uint8_t>(k & 0xFF), static_cast<uint8_t>(k >> 8 & 0xFF)});
  }
  for (int p = vitrine_page_take_pointer(); p >= 0; p = vitrine_page_take_pointer()) {
    // Still taken off the queue, so old taps cannot reach a driver set later.
    if (mouse_ == nullptr) continue;
    const int row = p >> 8 & 0xFF, col = p & 0xFF;
    // 66826 is 1 << 16 | 5 << 8 | 10: a press at row 5, column 10.
    if (p >> 16 == 1) mouse_->press(kLeftButton, row, col);
    if (p >> 16 == 2) mouse_->release(kLeftButton, row, col);
  }
}

void BrowserInput::key_wait(bool waiting, Nanos at) {
  waiting_ = waiting;
  if (waiting) waiting_since_ = at;
  vitrine_page_waiting(waiting ? 1 : 0);
}

}  // namespace vitrine
