#pragma once

#include <vector>

#include "tools/recording/psf_font.hpp"

namespace vitrine {

// The console fonts baked into the build, in the order their glyphs are
// preferred (as the PNG pictures take them).
std::vector<headless::PsfFont> baked_console_fonts();

}  // namespace vitrine
