/*
 * Draws a text page as a picture of colour numbers. screen_picture checks the font's size, fills
 * the picture with the border colour and then paints each cell over it, so what no cell covers
 * stays as the margin. glyph_rows picks the shape and look_of gives the two colours.
 */
#include "tools/screen_picture.hpp"

#include <string>

#include "vitrine/terminal/cp437.hpp"
#include "vitrine/terminal/frame.hpp"

namespace vitrine::headless {
namespace {

// The font's glyph for a code: its Unicode glyph, else the plain ASCII
// stand-in, else a blank.
std::span<const uint8_t> glyph_rows(const PsfFont& font, uint8_t code, char32_t glyph) {
  if (auto rows = font.glyph(glyph)) return *rows;
  if (auto rows = font.glyph(cp437_glyph(code, GlyphSet::kAscii))) return *rows;
  // Static, because the returned span still points into it after the function has returned.
  static constexpr std::array<uint8_t, kCellHeight> kBlank{};
  return kBlank;
}

}  // namespace

void require_cell_font(const PsfFont& font) {
  if (font.width() != kCellWidth || font.height() != kCellHeight) {
    throw FontError("the font's glyphs are " + std::to_string(font.width()) + "x" + std::to_string(font.height()) +
                    ", 8x16 are needed");
  }
}

Picture screen_picture(std::span<const uint8_t, Machine::kPageBytes> page, uint8_t border, const PsfFont& font) {
  // Must come first: the loops below read 16 rows of one byte from the glyph.
  require_cell_font(font);
  Picture p;
  p.width = kScreenCols * kCellWidth + 2 * kMargin;
  p.height = kScreenRows * kCellHeight + 2 * kMargin;
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), border & 15);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const size_t cell = static_cast<size_t>(row * kScreenCols + col) * 2;
      const CellLook look = look_of(page[cell], page[cell + 1], false, GlyphSet::kUnicode);
      const std::span<const uint8_t> rows = glyph_rows(font, page[cell], look.glyph);
      for (int y = 0; y < kCellHeight; ++y) {
        uint8_t* out = &p.pixels[static_cast<size_t>(kMargin + row * kCellHeight + y) * static_cast<size_t>(p.width) +
                                 static_cast<size_t>(kMargin + col * kCellWidth)];
        // The top bit is the leftmost pixel: 0x81 lights x = 0 and x = 7.
        for (int x = 0; x < kCellWidth; ++x)
          out[x] = (rows[static_cast<size_t>(y)] & (0x80 >> x)) ? look.fore : look.back;
      }
    }
  }
  return p;
}

}  // namespace vitrine::headless
