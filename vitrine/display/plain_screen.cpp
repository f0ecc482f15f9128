#include "vitrine/display/plain_screen.hpp"

#include <algorithm>

namespace vitrine {

std::string plain_screen(const Frame& frame, GlyphSet glyphs, ColourDepth depth, int columns) {
  const int cols = std::clamp(columns, 0, kScreenCols);
  std::string out;
  out.reserve(static_cast<size_t>(kScreenRows * (cols * 4 + 16)));
  for (int row = 0; row < kScreenRows; ++row) {
    int colours = -1;
    for (int col = 0; col < cols; ++col) {
      const CellLook look = look_of(frame.code(row, col), frame.attr(row, col), false, glyphs);
      if (const int c = look.fore | look.back << 4; c != colours) {
        out += sgr_colours(look.fore, look.back, depth);
        colours = c;
      }
      append_utf8(out, look.glyph);
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace vitrine
