#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "vitrine/display/look.hpp"
#include "vitrine/display/palette.hpp"
#include "vitrine/font/psf_font.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine::picture {

// An image in an adapter's 16 colour numbers: one number 0-15 per pixel,
// row by row, and the colour of each number.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::array<Rgb, 16> palette = Look().palette();

  uint8_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  Rgb rgb_at(int x, int y) const { return palette[at(x, y) & 15]; }
};

// Throws FontError unless there is a font and every one's glyphs are 8
// dots wide and `lines` high.
void require_cell_fonts(std::span<const font::PsfFont> fonts, int lines = 16);

// The glyph of a character code: its Unicode glyph (or the shape console
// fonts list for it instead) from the first of the fonts that has one.
std::optional<std::span<const uint8_t>> pc_glyph(std::span<const font::PsfFont> fonts, uint8_t code);

// Each code's glyph rows as screen_picture() draws them: pc_glyph(), else
// its plain ASCII stand-in's, else blank. The rows point into the fonts.
using GlyphTable = std::array<std::span<const uint8_t>, 256>;
GlyphTable glyph_table(std::span<const font::PsfFont> fonts);

// Page 0 (character then attribute, 80x25) drawn as the adapter of `look`
// shows it: its cells (a 9-dot cell's ninth column by the line-drawing
// rule), its colours and underline, inside a margin in the border colour
// (black on the monochrome display), and, when `cursor` (0-based) is on
// the screen, the cursor over its scan lines (`cursor_lines`, first and
// last, or the adapter's underline) in the cell's foreground. A
// code no font draws is drawn as its plain ASCII stand-in, or blank.
// Blinking characters are drawn in their visible phase, or, when
// `blink_hidden`, in their hidden one (no character, no underline); bit 7
// gives no bright background. The fonts must be 8 dots wide and as high
// as the look's cell lines.
Picture screen_picture(std::span<const uint8_t, kPageBytes> page, uint8_t border, std::span<const font::PsfFont> fonts,
                       const Look& look = Look(), std::optional<BiosCursor> cursor = std::nullopt,
                       bool blink_hidden = false, std::optional<std::pair<int, int>> cursor_lines = std::nullopt);

// Draws cell (row, col), 0-based, of a picture screen_picture() made with
// the same look, as screen_picture() draws it; `glyphs` from fonts it takes.
void draw_screen_cell(Picture& picture, const GlyphTable& glyphs, const Look& look, uint8_t code, uint8_t attr, int row,
                      int col, bool cursor, bool blink_hidden,
                      std::optional<std::pair<int, int>> cursor_lines = std::nullopt);

}  // namespace vitrine::picture
