#pragma once

// Test helpers: screen rows as readable text.

#include <string>
#include <vector>

#include "vitrine/screen/virtual_pc.hpp"

namespace vitrine::testing {

using Rows = std::vector<std::string>;

// `length` cells of a row of page 0 as UTF-8: box-drawing codes as their
// glyphs, other codes as themselves.
inline std::string glyphs(const VirtualPC& pc, int row, int col, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const uint8_t c = pc.char_at(row, col + i);
    switch (c) {
      case 179: out += "│"; break;
      case 180: out += "┤"; break;
      case 183: out += "╖"; break;
      case 184: out += "╕"; break;
      case 186: out += "║"; break;
      case 187: out += "╗"; break;
      case 188: out += "╝"; break;
      case 189: out += "╜"; break;
      case 190: out += "╛"; break;
      case 191: out += "┐"; break;
      case 192: out += "└"; break;
      case 196: out += "─"; break;
      case 200: out += "╚"; break;
      case 201: out += "╔"; break;
      case 205: out += "═"; break;
      case 211: out += "╙"; break;
      case 212: out += "╘"; break;
      case 213: out += "╒"; break;
      case 214: out += "╓"; break;
      case 217: out += "┘"; break;
      case 218: out += "┌"; break;
      default: out += static_cast<char>(c); break;
    }
  }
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

}  // namespace vitrine::testing
