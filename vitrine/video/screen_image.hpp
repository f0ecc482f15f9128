#pragma once

#include <array>
#include <cstdint>

#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

// One whole screen: element k is the cell of row k div 80 + 1, column
// k mod 80 + 1, as character + 256 x attribute.
using ScreenImage = std::array<int16_t, kScreenCells>;

// Copies the 2000 cells from offset 0 of page 0 into the image, a retrace
// wait before each, interrupts off for the whole pass. Cursor and console
// colour are not part of the image.
void SAVESCRN(ScreenImage& scrn);

// Copies the image back onto the 2000 cells, in the same way. The image is
// only read, and can be restored any number of times.
void RESTSCRN(const ScreenImage& scrn);

}  // namespace vitrine
