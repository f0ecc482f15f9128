#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "vitrine/font/psf_font.hpp"

namespace vitrine::font {

// The most a console font file may hold, uncompressed: far more than any
// real PSF font (512 glyphs of 32x32 with a Unicode table fill 100 KiB).
inline constexpr size_t kLargestFont = size_t{1} << 20;

// A console font file, gzip-compressed or not, of at most kLargestFont
// bytes once inflated; reading stops there. Throws FontError.
PsfFont load_font(const std::filesystem::path& file);

// The environment variable that names folders of console fonts, searched
// before the standard ones: absolute paths separated by ':'.
inline constexpr const char* kFontPathVariable = "VITRINE_FONT_PATH";

// The folders console fonts are looked for in, in order: those of
// `font_path` (as kFontPathVariable gives them; empty entries are left
// out), then /usr/share/consolefonts (Debian's console-setup-linux),
// /usr/share/kbd/consolefonts and /usr/lib/kbd/consolefonts (where other
// systems' kbd package keeps the same fonts).
std::vector<std::filesystem::path> console_font_dirs(std::string_view font_path);
// The same for kFontPathVariable as this process's environment has it.
std::vector<std::filesystem::path> console_font_dirs();

// The file names of the console fonts of 8x`lines` glyphs (8, 14 or 16;
// any other number is taken as 16) used when none is given, in the order
// their glyphs are preferred: two VGA fonts of console-setup-linux, the
// first with the PC's own box drawing, symbols and blocks (where the
// second has single lines for double), the second with the Latin letters
// the first lacks.
std::span<const std::string_view> console_font_names(int lines = 16);

// Each of console_font_names(lines) in each of `dirs`, name by name: the
// files find_console_fonts() chooses from.
std::vector<std::filesystem::path> console_font_paths(int lines, std::span<const std::filesystem::path> dirs);
// The same in console_font_dirs().
std::vector<std::filesystem::path> console_font_paths(int lines = 16);

// `given` if not empty, else those of `candidates` that exist, the first
// of each file name only. Throws FontError, one line that names the files
// and folders it looked for and says what to do, when there are none.
std::vector<std::filesystem::path> find_console_fonts(std::span<const std::filesystem::path> given,
                                                      std::span<const std::filesystem::path> candidates);
// The same among console_font_paths().
std::vector<std::filesystem::path> find_console_fonts(std::span<const std::filesystem::path> given);

// The fonts of `given`, else those find_console_fonts() finds for `lines`,
// loaded in that order: what PngDirectory draws with for an adapter whose
// cell is `lines` high. Throws FontError.
std::vector<PsfFont> load_console_fonts(int lines, std::span<const std::filesystem::path> given = {});

}  // namespace vitrine::font
