#pragma once

#include <vector>

#include "vitrine/font/psf_font.hpp"

namespace vitrine {

// The console fonts of 8x`lines` glyphs (8, 14 or 16; any other number is
// taken as 16) baked into the build, in the order their glyphs are
// preferred (as the PNG pictures take them).
std::vector<font::PsfFont> baked_console_fonts(int lines);

}  // namespace vitrine
