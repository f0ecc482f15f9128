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

// A cell as the routines count: row 1-25, column 1-80.
struct PcCell {
  int row = 1;
  int col = 1;
  friend constexpr bool operator==(PcCell, PcCell) = default;
};

// A cell as video memory, the BIOS and the mouse driver count: row 0-24,
// column 0-79.
struct PageCell {
  int row = 0;
  int col = 0;
  friend constexpr bool operator==(PageCell, PageCell) = default;
};

constexpr PageCell page_cell(PcCell c) { return {c.row - 1, c.col - 1}; }
constexpr PcCell pc_cell(PageCell c) { return {c.row + 1, c.col + 1}; }

// Where the cell's character byte is in a page `columns` wide; its
// attribute byte follows. Off the screen it is outside the page (negative
// or past its end): the caller wraps or refuses it.
constexpr int page_offset(PageCell c, int columns = kScreenCols) { return (c.row * columns + c.col) * 2; }
constexpr int page_offset(PcCell c, int columns = kScreenCols) { return page_offset(page_cell(c), columns); }

}  // namespace vitrine
