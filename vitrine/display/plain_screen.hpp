#pragma once

#include <string>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/display/palette.hpp"

namespace vitrine {

// Page 0 of the frame as lines of text for the normal screen, coloured
// with SGR sequences of this depth in the adapter's look: what stays on
// display when the program has ended. Each row is its first `columns`
// cells (at most 80) and ends with an attribute reset and a newline.
// Blinking characters are shown.
std::string plain_screen(const Frame& frame, GlyphSet glyphs, ColourDepth depth, int columns = kScreenCols,
                         const Look& look = Look());

}  // namespace vitrine
