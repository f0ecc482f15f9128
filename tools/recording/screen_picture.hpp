#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/recording/psf_font.hpp"
#include "vitrine/screen/machine.hpp"

namespace vitrine::headless {

// An image in the PC's 16 colours: one colour number 0-15 per pixel, row
// by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  uint8_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// Cells are 8x16 pixels; the border colour shows around the 640x400 screen.
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kMargin = 16;

// Throws FontError unless there is a font and every one's glyphs are 8x16.
void require_cell_fonts(std::span<const PsfFont> fonts);

// The glyph of a character code: its Unicode glyph (or the shape console
// fonts list for it instead) from the first of the fonts that has one.
std::optional<std::span<const uint8_t>> pc_glyph(std::span<const PsfFont> fonts, uint8_t code);

// Page 0 (character then attribute, 80x25) drawn as the VGA shows it,
// inside a margin in the border colour. A code no font draws is drawn as
// its plain ASCII stand-in, or blank. Blinking characters are drawn in
// their visible phase; bit 7 gives no bright background. The fonts must
// be 8x16.
Picture screen_picture(std::span<const uint8_t, kPageBytes> page, uint8_t border, std::span<const PsfFont> fonts);

}  // namespace vitrine::headless
