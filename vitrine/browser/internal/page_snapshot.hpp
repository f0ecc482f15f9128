#pragma once

#include <array>
#include <cstdint>

#include "vitrine/browser/browser_host.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

// What the page reads of the PC (see page.js): numbers, then page 0.
struct PageSnapshot {
  enum Number { kRunning, kTimeMs, kBorder, kCursorRow, kCursorCol, kWaiting, kWaitingSinceMs, kFrameShown, kCount };
  std::array<double, 8> numbers{};
  std::array<uint8_t, kPageBytes> page{};
};
static_assert(PageSnapshot::kCount <= 8);

// Takes the PC's state as it is now; the last one taken stays after the
// PC has gone.
const PageSnapshot& take_page_snapshot(const BrowserHost* pc);

}  // namespace vitrine
