/*
 * Turns page cells into UTF-8 by stepping over the attribute bytes; page_text() asks cells_text()
 * for one row at a time.
 */
#include "vitrine/display/page_text.hpp"

#include "vitrine/display/cp437.hpp"

namespace vitrine {

std::string page_text(std::span<const uint8_t, kPageBytes> page) {
  std::string text;
  // CP437's glyphs take at most three bytes each in UTF-8, so this one reservation holds the text.
  text.reserve(static_cast<size_t>(kScreenCells * 3 + kScreenRows));
  for (int row = 1; row <= kScreenRows; ++row) {
    text += cells_text(page, {row, 1}, kScreenCols);
    text += '\n';
  }
  return text;
}

std::string cells_text(std::span<const uint8_t, kPageBytes> page, PcCell from, int length) {
  std::string text;
  for (int i = 0, at = page_offset(from); i < length; ++i, at += 2) {
    if (at >= 0 && at < kPageBytes) append_utf8(text, cp437_glyph(page[static_cast<size_t>(at)]));
  }
  return text;
}

}  // namespace vitrine
