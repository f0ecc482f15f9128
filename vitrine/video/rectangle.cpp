/*
 * Writes and recolours cells directly in video memory. QFILL and QATTR share one loop that works
 * out the offsets and waits for the retrace, and differ in what they write at each offset; RECOLOR
 * makes its own pass over the whole screen.
 */
#include "vitrine/video/rectangle.hpp"

#include "vitrine/video/internal/adapter.hpp"

namespace vitrine {
namespace {

// Calls write(offset) for every cell of the rectangle, after its retrace wait.
template <typename WriteCell>
void for_each_cell(int16_t row, int16_t col, int16_t rows, int16_t cols, WriteCell write) {
  if (rows < 1 || cols < 1) return;
  const video::Adapter a = video::select_adapter();
  uint16_t row_start = video::cell_offset(row, col, a.columns);
  for (int r = 0; r < rows; ++r) {
    // Made inside the loop, so that interrupts come on again between rows.
    const video::InterruptsOff cli(a.pc);
    uint16_t offset = row_start;
    for (int c = 0; c < cols; ++c) {
      a.wait();
      write(a, offset);
      // Wraps within the segment: 65534 is followed by 0.
      offset = static_cast<uint16_t>(offset + 2);
    }
    row_start = static_cast<uint16_t>(row_start + video::kRowStep);
  }
}

}  // namespace

void QFILL(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t ch, int16_t attr) {
  // Character 65 with attribute 31 makes the word 0x1F41.
  const auto word = static_cast<uint16_t>(video::low_byte(ch) | video::low_byte(attr) << 8);
  for_each_cell(row, col, rows, cols,
                [word](const video::Adapter& a, uint16_t offset) { a.pc.poke_word(a.segment, offset, word); });
}

void QATTR(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t attr) {
  const uint8_t value = video::low_byte(attr);
  for_each_cell(row, col, rows, cols, [value](const video::Adapter& a, uint16_t offset) {
    a.pc.poke(a.segment, static_cast<uint16_t>(offset + 1), value);
  });
}

void RECOLOR(int16_t old_attr, int16_t new_attr) {
  const uint8_t from = video::low_byte(old_attr);
  const uint8_t to = video::low_byte(new_attr);
  const video::Adapter a = video::select_adapter();
  const video::InterruptsOff cli(a.pc);
  for (int k = 0; k < kScreenCells; ++k) {
    // Attributes sit at the odd offsets: cell 0 has its own at 1, cell 79 at 159.
    const auto offset = static_cast<uint16_t>(2 * k + 1);
    a.wait();
    if (a.pc.peek(a.segment, offset) == from) a.pc.poke(a.segment, offset, to);
  }
}

}  // namespace vitrine
