#pragma once

#include <cstdint>
#include <string_view>

#include "vitrine/window/window_record.hpp"

namespace vitrine {

// Writes the title, unchanged, over the frame of the window made last (the
// record WROW..WATTR), in WATTR: `loc` 1, 2, 3 on the top frame row at the
// left (column WCOL + 2), centred, or right (last character at
// WCOL + WCOLS - 3); 4, 5, 6 likewise on the bottom frame row. Any other
// `loc`, or an empty title, writes nothing. No clipping.
void TITLEWINDOW(int16_t loc, std::string_view title);

}  // namespace vitrine
