#pragma once

// The PC's picture as sixel graphics. Internal to the terminal host.

#include <string>

#include "vitrine/picture/frame_picture.hpp"

namespace vitrine {

// Pixel rows in one line of sixel characters.
inline constexpr int kSixelBand = 6;

// Appends to `out` one sixel image of the part `rect` of `picture` drawn
// `scale` times as large (each pixel as `scale` x `scale`; `rect` in the
// large picture's pixels): one colour register for each of the
// picture's colour numbers the part uses, defined in the image, nothing
// quantised or dithered. The image is drawn from the text cursor's cell;
// pixels it holds are all painted, so nothing shows through. Where `rect`
// reaches beyond the large picture, its last column and row (the border)
// stand in. Its background is transparent (P2 = 1): the rest of its last
// band is left as it was where the terminal honours that.
void append_sixel(std::string& out, const picture::Picture& picture, picture::PixelRect rect, int scale);

}  // namespace vitrine
