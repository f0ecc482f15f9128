/*
 * Writes a frame's character cells as UTF-8 text with SGR sequences, one line for each screen row,
 * and sends a new sequence only where the look changes along the row.
 */
#include "vitrine/display/plain_screen.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace vitrine {

std::string plain_screen(const Frame& frame, GlyphSet glyphs, ColourDepth depth, int columns, const Look& look) {
  const int cols = std::clamp(columns, 0, kScreenCols);
  std::string out;
  out.reserve(static_cast<size_t>(kScreenRows * (cols * 4 + 16)));
  for (int row = 0; row < kScreenRows; ++row) {
    std::optional<CellLook> shown;  // the attributes in force, glyph aside
    for (int col = 0; col < cols; ++col) {
      CellLook cell = look.cell(frame.code(row, col), frame.attr(row, col), false, glyphs);
      // The glyph gives way to a blank before the comparison, so AB in one colour shares a single
      // sequence.
      const char32_t glyph = std::exchange(cell.glyph, U' ');
      if (cell != shown) {
        out += sgr_look(look, cell, depth);
        shown = cell;
      }
      append_utf8(out, glyph);
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace vitrine
