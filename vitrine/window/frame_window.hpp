#pragma once

#include <array>
#include <cstdint>

namespace vitrine {

// Box-drawing codes of border styles 1-4, in the order top-left, top edge,
// top-right, left edge, right edge, bottom-left, bottom edge, bottom-right.
using BorderSet = std::array<uint8_t, 8>;
inline constexpr std::array<BorderSet, 4> kBorderSets{{
    {218, 196, 191, 179, 179, 192, 196, 217},  // 1: single
    {201, 205, 187, 186, 186, 200, 205, 188},  // 2: double
    {214, 196, 183, 186, 186, 211, 196, 189},  // 3: double sides, single edges
    {213, 205, 184, 179, 179, 212, 205, 190},  // 4: single sides, double edges
}};

// Draws a `rows` x `cols` rectangle from (row, col), frame included, all in
// `attr`: for `border` 1-4 the frame (corners with QPRINT, then edges with
// QFILL, in the order top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right) and then a blank interior; for any other style the
// whole rectangle blank. Rectangles of 2 rows or fewer, or 2 columns or
// fewer, draw nothing. Nothing outside the rectangle is touched; no clipping.
void FRAMEWINDOW(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t attr, int16_t border);

}  // namespace vitrine
