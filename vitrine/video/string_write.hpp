#pragma once

#include <cstdint>
#include <string_view>

namespace vitrine {

// Writes the text from (row, col) to the right, every byte unchanged, each
// with the low byte of `attr`, straight into video memory with a retrace
// wait before every character. No clipping: past column 80 the text goes
// on at column 1 of the next row. An empty text returns at once, with no
// BIOS call and no memory access. Leaves the cursor and console colour.
void QPRINT(int16_t row, int16_t col, std::string_view text, int16_t attr);

// As QPRINT, centred on the row: the text starts at column
// ((left + right) mod 256) div 2 - length div 2, from the columns' low bytes.
void QPRINTC(int16_t row, int16_t left, int16_t right, std::string_view text, int16_t attr);

}  // namespace vitrine
