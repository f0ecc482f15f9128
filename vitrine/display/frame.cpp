/*
 * Copies what a machine shows into a self-contained frame, and works out the glyph and colours of
 * a colour adapter's cell.
 */
#include "vitrine/display/frame.hpp"

#include <algorithm>

namespace vitrine {

Frame Frame::of(const Machine& pc, int64_t number) {
  Frame f;
  const auto page = pc.page0();
  std::copy(page.begin(), page.end(), f.page.begin());
  f.border = pc.border() & 15;
  f.cursor = pc.cursor();
  const bool mono = pc.bios.mode == kMonoMode;
  const std::pair<uint8_t, uint8_t> lines{pc.bios.cursor_start, pc.bios.cursor_end};
  // Lines equal to the mode's default stay unset, so that each look can supply its own underline.
  if (lines != (mono ? std::pair<uint8_t, uint8_t>{11, 12} : std::pair<uint8_t, uint8_t>{6, 7})) f.cursor_lines = lines;
  f.pointer = pc.mouse().shown_at();
  f.number = number;
  return f;
}

std::array<uint8_t, kPageBytes> Frame::shown_page() const {
  std::array<uint8_t, kPageBytes> shown = page;
  if (pointer) {
    // The attribute follows the character byte, hence the + 1.
    uint8_t& a = shown[static_cast<size_t>(page_offset(*pointer)) + 1];
    a = pointer_attr(a);
  }
  return shown;
}

CellLook look_of(uint8_t code, uint8_t attr, bool hidden, GlyphSet glyphs) {
  const bool blank = (attr & 0x80) && hidden;
  // Attribute 9Eh gives 14 on 1: bit 7 is masked out of the background.
  return {blank ? U' ' : cp437_glyph(code, glyphs), static_cast<uint8_t>(attr & 15),
          static_cast<uint8_t>(attr >> 4 & 7)};
}

}  // namespace vitrine
