/*
 * Draws a text page as a picture of colour numbers, one byte a pixel, with a margin in the border
 * colour. screen_picture first resolves the 256 character codes to glyph rows, then paints them
 * cell by cell in the colours look_of gives. The glyph spans own nothing, so the fonts must
 * outlive their use.
 */
#include "tools/recording/screen_picture.hpp"

#include <array>
#include <string>
#include <utility>

#include "vitrine/display/cp437.hpp"
#include "vitrine/display/frame.hpp"

namespace vitrine::headless {
namespace {

// Console fonts draw these PC symbols under a neighbouring code point.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kListedAs{{
    {U'\u25BA', U'\u25B6'},  // black right-pointing pointer, as triangle
    {U'\u25C4', U'\u25C0'},  // black left-pointing pointer, as triangle
}};

std::optional<std::span<const uint8_t>> first_glyph(std::span<const PsfFont> fonts, char32_t ch) {
  for (const PsfFont& font : fonts) {
    if (auto rows = font.glyph(ch)) return rows;
  }
  return std::nullopt;
}

}  // namespace

void require_cell_fonts(std::span<const PsfFont> fonts) {
  if (fonts.empty()) throw FontError("no console font given");
  for (const PsfFont& font : fonts) {
    if (font.width() != kCellWidth || font.height() != kCellHeight) {
      throw FontError("a font's glyphs are " + std::to_string(font.width()) + "x" + std::to_string(font.height()) +
                      ", 8x16 are needed");
    }
  }
}

std::optional<std::span<const uint8_t>> pc_glyph(std::span<const PsfFont> fonts, uint8_t code) {
  const char32_t ch = cp437_glyph(code);
  if (auto rows = first_glyph(fonts, ch)) return rows;
  // Reached only when no font has the character itself, so an exact glyph in a later font wins
  // over a triangle in the first.
  for (const auto& [pc, listed] : kListedAs) {
    if (pc == ch) return first_glyph(fonts, listed);
  }
  return std::nullopt;
}

Picture screen_picture(std::span<const uint8_t, kPageBytes> page, uint8_t border, std::span<const PsfFont> fonts) {
  require_cell_fonts(fonts);
  // Static and as long as a cell is high, so that codes without a glyph can be drawn like the
  // rest, all background.
  static constexpr std::array<uint8_t, kCellHeight> kBlank{};
  std::array<std::span<const uint8_t>, 256> glyphs;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    std::optional<std::span<const uint8_t>> rows = pc_glyph(fonts, c);
    // A code no font can draw falls back to its ASCII substitute, then to the blank.
    if (!rows) rows = first_glyph(fonts, cp437_glyph(c, GlyphSet::kAscii));
    glyphs[c] = rows ? *rows : std::span<const uint8_t>(kBlank);
  }

  Picture p;
  p.width = kScreenCols * kCellWidth + 2 * kMargin;
  p.height = kScreenRows * kCellHeight + 2 * kMargin;
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), border & 15);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      // A cell is two bytes, the character and then its attribute.
      const size_t cell = static_cast<size_t>(row * kScreenCols + col) * 2;
      const CellLook look = look_of(page[cell], page[cell + 1], false, GlyphSet::kUnicode);
      const std::span<const uint8_t> rows = glyphs[page[cell]];
      for (int y = 0; y < kCellHeight; ++y) {
        const size_t line = static_cast<size_t>(kMargin + row * kCellHeight + y) * static_cast<size_t>(p.width);
        uint8_t* out = &p.pixels[line + static_cast<size_t>(kMargin + col * kCellWidth)];
        // One byte holds a whole row because the fonts are 8 dots wide; the high bit is leftmost,
        // so 0xC0 lights pixels 0 and 1.
        const uint8_t bits = rows[static_cast<size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? look.fore : look.back;
      }
    }
  }
  return p;
}

}  // namespace vitrine::headless
