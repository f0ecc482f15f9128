/*
 * Draws a page of text cells as an image of colour numbers. glyph_table() settles beforehand which
 * glyph rows each character code uses, draw_screen_cell() paints one cell from them, and
 * screen_picture() fills the image with the border colour and paints the cells over it. The table
 * only points into the fonts, so they must outlive it and stay unchanged.
 */
#include "vitrine/picture/screen_picture.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "vitrine/display/cp437.hpp"
#include "vitrine/display/frame.hpp"

namespace vitrine::picture {
namespace {

// Console fonts draw these PC symbols under a neighbouring code point.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kListedAs{{
    {U'\u25BA', U'\u25B6'},  // black right-pointing pointer, as triangle
    {U'\u25C4', U'\u25C0'},  // black left-pointing pointer, as triangle
}};

constexpr int kGlyphWidth = 8;
// The length of the blank glyph. A cell with more lines than this would read past its end.
constexpr int kMostLines = 64;

std::optional<std::span<const uint8_t>> first_glyph(std::span<const font::PsfFont> fonts, char32_t ch) {
  for (const font::PsfFont& font : fonts) {
    if (auto rows = font.glyph(ch)) return rows;
  }
  return std::nullopt;
}

}  // namespace

GlyphTable glyph_table(std::span<const font::PsfFont> fonts) {
  // Static, because the returned table may point at these rows after the function has ended.
  static constexpr std::array<uint8_t, kMostLines> kBlank{};
  GlyphTable glyphs;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    std::optional<std::span<const uint8_t>> rows = pc_glyph(fonts, c);
    if (!rows) rows = first_glyph(fonts, cp437_glyph(c, GlyphSet::kAscii));
    glyphs[c] = rows ? *rows : std::span<const uint8_t>(kBlank);
  }
  return glyphs;
}

void require_cell_fonts(std::span<const font::PsfFont> fonts, int lines) {
  if (fonts.empty()) throw font::FontError("no console font given");
  for (const font::PsfFont& font : fonts) {
    // Drawing takes one byte of glyph per cell line and doesn't check its index, so the size has
    // to be exact.
    if (font.width() != kGlyphWidth || font.height() != lines) {
      throw font::FontError("a font's glyphs are " + std::to_string(font.width()) + "x" +
                            std::to_string(font.height()) + ", 8x" + std::to_string(lines) + " are needed");
    }
  }
}

std::optional<std::span<const uint8_t>> pc_glyph(std::span<const font::PsfFont> fonts, uint8_t code) {
  const char32_t ch = cp437_glyph(code);
  if (auto rows = first_glyph(fonts, ch)) return rows;
  // The neighbouring code point is tried only after each font has failed to supply the proper one.
  for (const auto& [pc, listed] : kListedAs) {
    if (pc == ch) return first_glyph(fonts, listed);
  }
  return std::nullopt;
}

void draw_screen_cell(Picture& p, const GlyphTable& glyphs, const Look& look, uint8_t code, uint8_t attr, int row,
                      int col, bool cursor, bool blink_hidden, std::optional<std::pair<int, int>> cursor_lines) {
  static constexpr std::array<uint8_t, kMostLines> kBlank{};
  const PictureGeometry& g = look.geometry();
  const auto [cursor_first, cursor_last] = cursor_lines.value_or(std::pair{g.cursor_first, g.cursor_last});
  const CellLook shown = look.cell(code, attr, blink_hidden, GlyphSet::kUnicode);
  const bool hidden = blink_hidden && (attr & 0x80);
  // Blank rows remove only the character; the cursor is still drawn over a cell in its hidden
  // phase.
  const std::span<const uint8_t> rows = hidden ? std::span<const uint8_t>(kBlank) : glyphs[code];
  std::array<uint8_t, 16> line{};
  for (int y = 0; y < g.cell_lines; ++y) {
    // A solid line is drawn in the foreground across the full cell, whatever the glyph has there.
    const bool solid = (shown.underline && y == g.cell_lines - 1) || (cursor && y >= cursor_first && y <= cursor_last);
    const uint8_t bits = solid ? 0xFF : rows[static_cast<size_t>(y)];
    // The highest bit is the leftmost dot: 0xC0 gives two dots of foreground, then six of
    // background.
    for (int x = 0; x < kGlyphWidth; ++x) line[static_cast<size_t>(x)] = (bits & (0x80 >> x)) ? shown.fore : shown.back;
    // Solid lines and the codes picked by ninth_column_repeats() carry the eighth dot on, so they
    // join the next cell; other characters get a background gap.
    if (g.nine_dots()) line[8] = (solid || ninth_column_repeats(code)) ? line[7] : shown.back;
    for (int twice = 0; twice < g.line_repeat; ++twice) {
      const int py = g.margin + (row * g.cell_lines + y) * g.line_repeat + twice;
      const size_t at =
          static_cast<size_t>(py) * static_cast<size_t>(p.width) + static_cast<size_t>(g.margin + col * g.cell_width);
      std::copy_n(line.begin(), g.cell_width, p.pixels.begin() + static_cast<ptrdiff_t>(at));
    }
  }
}

Picture screen_picture(std::span<const uint8_t, kPageBytes> page, uint8_t border, std::span<const font::PsfFont> fonts,
                       const Look& look, std::optional<BiosCursor> cursor, bool blink_hidden,
                       std::optional<std::pair<int, int>> cursor_lines) {
  const PictureGeometry& g = look.geometry();
  require_cell_fonts(fonts, g.cell_lines);
  // Built anew for each whole picture; a caller that redraws single cells keeps a table of its own
  // for draw_screen_cell().
  const GlyphTable glyphs = glyph_table(fonts);

  Picture p;
  p.width = g.width();
  p.height = g.height();
  p.palette = look.palette();
  // This colours the margin; the cells then cover the rest.
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), look.border_colour(border));
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const auto cell = static_cast<size_t>(page_offset(PageCell{row, col}));
      const bool has_cursor = cursor && cursor->row == row && cursor->col == col;
      draw_screen_cell(p, glyphs, look, page[cell], page[cell + 1], row, col, has_cursor, blink_hidden, cursor_lines);
    }
  }
  return p;
}

}  // namespace vitrine::picture
