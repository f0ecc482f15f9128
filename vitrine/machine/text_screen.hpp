#pragma once

// The PC's text screen: 80 columns by 25 rows, each cell a character byte
// followed by an attribute byte.

namespace vitrine {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenCols;
inline constexpr int kRowBytes = kScreenCols * 2;
// One display page: every cell of the screen.
inline constexpr int kPageBytes = kScreenCells * 2;

}  // namespace vitrine
