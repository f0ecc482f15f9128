#pragma once

// Console font files made on the spot, with glyphs that tell apart which
// one was drawn.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "vitrine/font/psf_font.hpp"

namespace vitrine::recording_test {

struct TestGlyph {
  std::vector<char32_t> chars;                   // what the glyph draws
  std::vector<std::vector<char32_t>> sequences;  // combinations, after them
  std::array<uint8_t, 16> rows{};
};

// A PSF1 file of 256 glyphs, 8x16, with a Unicode table: glyph i is
// glyphs[i], the rest are empty and draw nothing.
std::vector<uint8_t> psf1_bytes(const std::vector<TestGlyph>& glyphs);
// The same as PSF2 (UTF-8 table), `width` x `height` (rows past 16 and
// bytes past the first of a row are blank).
std::vector<uint8_t> psf2_bytes(const std::vector<TestGlyph>& glyphs, int width = 8, int height = 16);

// Glyphs for ' ', U+2588 (full block), 'A' (only its top-left pixel) and
// '?' (its left column).
std::vector<TestGlyph> marker_glyphs();
std::vector<font::PsfFont> marker_fonts();

// The console fonts the tool finds on this machine, if any.
std::vector<font::PsfFont> system_fonts();
// Fonts for cells of `lines` scan lines: the system's, or else the marker
// glyphs that high.
std::vector<font::PsfFont> cell_fonts(int lines);

}  // namespace vitrine::recording_test
