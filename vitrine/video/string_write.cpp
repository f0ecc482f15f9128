/*
 * Writes text into video memory as pairs of character and attribute bytes. Both routines turn away
 * an empty text and then share one loop, QPRINTC after working out the starting column.
 */
#include "vitrine/video/string_write.hpp"

#include "vitrine/video/internal/adapter.hpp"

namespace vitrine {
namespace {

void write_string(int row, int col, std::string_view text, int16_t attr) {
  const video::Adapter a = video::select_adapter();
  uint16_t offset = video::cell_offset(row, col, a.columns);
  const video::InterruptsOff cli(a.pc);
  for (const char ch : text) {
    a.wait();
    a.pc.poke(a.segment, offset, static_cast<uint8_t>(ch));
    a.pc.poke(a.segment, static_cast<uint16_t>(offset + 1), video::low_byte(attr));
    offset = static_cast<uint16_t>(offset + 2);
  }
}

}  // namespace

void QPRINT(int16_t row, int16_t col, std::string_view text, int16_t attr) {
  if (text.empty()) return;
  write_string(row, col, text, attr);
}

void QPRINTC(int16_t row, int16_t left, int16_t right, std::string_view text, int16_t attr) {
  if (text.empty()) return;
  // The two low bytes are added in 8 bits.
  const int centre = ((video::low_byte(left) + video::low_byte(right)) & 0xFF) / 2;
  // Columns 1 and 80 with 10 characters give 40 - 5 = 35. With 80 characters the start is 0, which
  // on an 80-column screen is the last cell of the row above.
  const auto start = static_cast<int16_t>(centre - static_cast<int>(text.size() / 2));
  write_string(row, start, text, attr);
}

}  // namespace vitrine
