#pragma once

#include <cstdint>

namespace vitrine {

// The attribute for two colour numbers: fore + 16 x back, plus 112 when
// fore is above 15, so fore 16-31 gives colour fore - 16 blinking. Nothing
// is masked: back 8-15 sets the blink bit, and the value may exceed a byte
// (the direct-video routines use its low byte).
constexpr int16_t FNATTR(int16_t fore, int16_t back) {
  return static_cast<int16_t>(fore + 16 * back + (fore > 15 ? 112 : 0));
}

// Stores in `result` the attribute byte (back AND 7) x 16 + (fore AND 16)
// x 8 + (fore AND 15): a background above 7 loses its bit 3.
void CALCATTR(int16_t fore, int16_t back, int16_t& result);

}  // namespace vitrine
