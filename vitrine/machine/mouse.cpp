/*
 * Keeps the pointer, button and counter state that host events write and the program's calls read.
 * Each accepted event goes through at() first, so a press or release is counted with the cell it
 * happened in. Because on_ starts false, buttons count only once reset() has followed install().
 */
#include "vitrine/machine/mouse.hpp"

#include <algorithm>
#include <cstdint>

#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

void MouseDriver::install(int buttons) { buttons_ = std::clamp(buttons, 1, kMouseButtons); }

void MouseDriver::at(int row, int col) {
  ++events_;
  placed_ = true;
  at_ = {std::clamp(row, 0, kScreenRows - 1), std::clamp(col, 0, kScreenCols - 1)};
}

void MouseDriver::count(ButtonCount& c) const {
  // At 32767 the count stays put, but the cell still follows the latest event.
  if (c.count < ButtonCount::kMostCounted) ++c.count;
  c.at = at_;
}

void MouseDriver::move_to(int row, int col) {
  if (installed()) at(row, col);
}

void MouseDriver::press(int button, int row, int col) {
  if (!installed() || !valid(button)) return;
  at(row, col);
  // A button already down stops here, after the move. With down_ at 1, a press of button 1 passes
  // and makes it 3.
  if (!on_ || (down_ & 1 << button)) return;
  down_ = static_cast<uint8_t>(down_ | 1 << button);
  count(presses_[static_cast<size_t>(button)]);
}

void MouseDriver::release(int button, int row, int col) {
  if (!installed() || !valid(button)) return;
  at(row, col);
  if (!on_ || !(down_ & 1 << button)) return;
  down_ = static_cast<uint8_t>(down_ & ~(1 << button));
  count(releases_[static_cast<size_t>(button)]);
}

int MouseDriver::reset() {
  if (!installed()) return 0;
  on_ = true;
  placed_ = false;
  hide_level_ = -1;
  down_ = 0;
  at_ = {kScreenRows / 2, kScreenCols / 2};
  presses_ = {};
  releases_ = {};
  return buttons_;
}

void MouseDriver::show() {
  // From -1 after a reset, one hide gives -2, so two shows are needed to reach 0.
  if (hide_level_ < 0) ++hide_level_;
}

void MouseDriver::hide() {
  if (hide_level_ > INT16_MIN) --hide_level_;
}

void MouseDriver::turn_off() {
  on_ = false;
  hide_level_ = -1;
  down_ = 0;
}

namespace {

// The count so far; the next one starts at 0 from the same cell.
ButtonCount take(ButtonCount& c) {
  const ButtonCount taken = c;
  // The cell is kept: asked again with no new press, the answer is 0 at the same cell.
  c.count = 0;
  return taken;
}

}  // namespace

ButtonCount MouseDriver::presses(int button) {
  return valid(button) ? take(presses_[static_cast<size_t>(button)]) : ButtonCount{};
}

ButtonCount MouseDriver::releases(int button) {
  return valid(button) ? take(releases_[static_cast<size_t>(button)]) : ButtonCount{};
}

std::optional<PointerCell> MouseDriver::shown_at() const {
  if (!on() || !placed_ || hide_level_ < 0) return std::nullopt;
  return at_;
}

}  // namespace vitrine
