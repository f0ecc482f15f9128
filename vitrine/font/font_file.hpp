#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "vitrine/font/psf_font.hpp"

namespace vitrine::font {

// The most a console font file may hold, uncompressed: far more than any
// real PSF font (512 glyphs of 32x32 with a Unicode table fill 100 KiB).
inline constexpr size_t kLargestFont = size_t{1} << 20;

// A console font file, gzip-compressed or not, of at most kLargestFont
// bytes once inflated; reading stops there. Throws FontError.
PsfFont load_font(const std::filesystem::path& file);

// The console fonts of 8x`lines` glyphs (8, 14 or 16; any other number is
// taken as 16) used when none is given, in the order their glyphs are
// preferred: two VGA fonts of Debian's console-setup-linux, the first with
// the PC's own box drawing, symbols and blocks (where the second has
// single lines for double), the second with the Latin letters the first
// lacks.
std::span<const std::filesystem::path> console_font_paths(int lines = 16);

// `given` if not empty, else those of `candidates` that exist. Throws
// FontError, one line that says what to do, when there are none.
std::vector<std::filesystem::path> find_console_fonts(
    std::span<const std::filesystem::path> given,
    std::span<const std::filesystem::path> candidates = console_font_paths());

// The fonts of `given`, else of console_font_paths(lines) that exist,
// loaded in that order: what PngDirectory draws with for an adapter whose
// cell is `lines` high. Throws FontError.
std::vector<PsfFont> load_console_fonts(int lines, std::span<const std::filesystem::path> given = {});

}  // namespace vitrine::font
