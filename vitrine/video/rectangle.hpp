#pragma once

#include <cstdint>

namespace vitrine {

// Fills `rows` x `cols` cells from (row, col) with the low bytes of `ch` and
// `attr`, row by row, a retrace wait before every cell, interrupts off one
// row at a time. Each further row starts 160 bytes after the one above; a
// row that runs past column 80 goes on at column 1 of the next. A count
// below 1 fills nothing (on the PC it would loop 65,536 times).
void QFILL(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t ch, int16_t attr);

// As QFILL, but writes only the attribute byte: characters stay.
void QATTR(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t attr);

// Every cell of the 2000 from offset 0 whose attribute equals the low byte
// of `old_attr` gets the low byte of `new_attr`. Always 2000 retrace waits,
// in one stretch with interrupts off.
void RECOLOR(int16_t old_attr, int16_t new_attr);

}  // namespace vitrine
