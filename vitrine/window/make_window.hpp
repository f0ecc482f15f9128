#pragma once

#include <cstdint>

#include "vitrine/window/window_record.hpp"

namespace vitrine {

// Opens a window: records it in WROW..WATTR first, then draws the body with
// FRAMEWINDOW, at once or, with `zoom` 1, growing from its centre (every
// step drawn in full, no pause between), then the shadow, one row down and
// two columns to the side (`shadow` 1 left, 2 right), in blanks of
// attribute 0. Keeps no copy of what it covers; leaves the cursor and the
// console colour. A zoomed window of 0 or fewer rows or columns is drawn
// as an unzoomed one.
void MAKEWINDOW(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t attr, int16_t border, int16_t shadow,
                int16_t zoom);

}  // namespace vitrine
