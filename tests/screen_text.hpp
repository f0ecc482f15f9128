#pragma once

// Test helpers: screen rows as readable text.

#include <string>
#include <vector>

#include "vitrine/display/cp437.hpp"
#include "vitrine/screen/virtual_pc.hpp"

namespace vitrine::test {

using Rows = std::vector<std::string>;

// `length` cells of a row of page 0 as UTF-8, in the PC's glyphs.
inline std::string glyphs(const VirtualPC& pc, int row, int col, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) append_utf8(out, cp437_glyph(pc.char_at(row, col + i)));
  return out;
}

// The rectangle of `rows` x `cols` cells from (row, col), one string a row.
inline Rows glyph_rows(const VirtualPC& pc, int row, int col, int rows, int cols) {
  Rows out;
  for (int r = 0; r < rows; ++r) out.push_back(glyphs(pc, row + r, col, cols));
  return out;
}

// True when every cell of the rectangle has the attribute.
inline bool all_attr(const VirtualPC& pc, int row, int col, int rows, int cols, uint8_t attr) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c)
      if (pc.attr_at(r, c) != attr) return false;
  return true;
}

// Page 0 as 4000 bytes, for comparing whole screens.
inline std::vector<uint8_t> page(const VirtualPC& pc) {
  const auto p = pc.machine().page0();
  return {p.begin(), p.end()};
}

}  // namespace vitrine::test
