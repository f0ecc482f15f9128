#pragma once

#include <cstdint>

namespace vitrine {

// Scrolls the rectangle from (top, left) to (bottom, right) by `lines` rows
// through the video BIOS: `direction` 6 up, 7 down (any other value is
// passed to the BIOS as its function number), `lines` 0 blanks it all. Blank
// rows take the attribute the top-left cell had. Leaves the BIOS cursor at
// the top-left cell. Only the low bytes of the arguments are used.
void SCROLL(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines, int16_t direction);

}  // namespace vitrine
