#pragma once

// Test helpers that read a screen: the machine's page 0, a snapshot or a
// frame, anything that holds the 4000 bytes of page 0. Rows and columns
// count from 1, as the toolkit's do.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vitrine/display/cp437.hpp"
#include "vitrine/display/page_text.hpp"
#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::test {

using Rows = std::vector<std::string>;
using Page = std::span<const uint8_t, kPageBytes>;

inline Page page_of(const VirtualPC& pc) { return pc.machine().page0(); }
// Snapshots and frames keep their page as `page`.
template <class Screen>
requires requires(const Screen& s) { Page(s.page); }
Page page_of(const Screen& s) { return Page(s.page); }

inline uint8_t code_in(Page p, int row, int col) { return p[static_cast<size_t>(page_offset(PcCell{row, col}))]; }
inline uint8_t attr_in(Page p, int row, int col) { return p[static_cast<size_t>(page_offset(PcCell{row, col}) + 1)]; }

// `length` cells of a row as UTF-8, in the PC's glyphs.
inline std::string glyphs(const auto& screen, int row, int col, int length) {
  return cells_text(page_of(screen), {row, col}, length);
}

// The rectangle of `rows` x `cols` cells from (row, col), one string a row.
inline Rows glyph_rows(const auto& screen, int row, int col, int rows, int cols) {
  Rows out;
  for (int r = 0; r < rows; ++r) out.push_back(glyphs(screen, row + r, col, cols));
  return out;
}

// True when every cell of the rectangle has the attribute.
inline bool all_attr(const auto& screen, int row, int col, int rows, int cols, uint8_t attr) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c)
      if (attr_in(page_of(screen), r, c) != attr) return false;
  return true;
}

// True when every cell of the rectangle holds a blank.
inline bool all_blank(const auto& screen, int row, int col, int rows, int cols) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c)
      if (code_in(page_of(screen), r, c) != ' ') return false;
  return true;
}

// Page 0 as 4000 bytes, for comparing whole screens.
inline std::vector<uint8_t> page(const auto& screen) {
  const Page p = page_of(screen);
  return {p.begin(), p.end()};
}

}  // namespace vitrine::test
