#pragma once

#include <cstdint>

namespace vitrine {

// The window made last: MAKEWINDOW writes all five on every call, drawn or
// not; TITLEWINDOW and MAKEMENU read them. One record, not a stack.
inline int16_t WROW = 0;   // top (frame) row
inline int16_t WCOL = 0;   // left (frame) column
inline int16_t WROWS = 0;  // height, frame included
inline int16_t WCOLS = 0;  // width, frame included
inline int16_t WATTR = 0;  // attribute of frame and interior

}  // namespace vitrine
