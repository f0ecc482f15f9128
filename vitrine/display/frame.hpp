#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "vitrine/display/cp437.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

// One finished picture of the emulated display: page 0, the border colour,
// the BIOS cursor, the mouse pointer where the program shows it, and the
// frame's number (its blink phase).
struct Frame {
  std::array<uint8_t, kPageBytes> page{};
  uint8_t border = 0;
  BiosCursor cursor{};
  // The cursor's lines as the BIOS keeps them (BiosState::cursor_start and
  // cursor_end) where the program changed them; none: the BIOS's underline.
  std::optional<std::pair<uint8_t, uint8_t>> cursor_lines;
  std::optional<PointerCell> pointer;
  int64_t number = 0;

  static Frame of(const Machine& pc, int64_t number);

  uint8_t code(int row, int col) const { return page[page_offset(PageCell{row, col})]; }
  // The attribute shown: the pointer's cell inverted over page 0.
  uint8_t attr(int row, int col) const {
    const uint8_t a = page[page_offset(PageCell{row, col}) + 1];
    return pointer && pointer->row == row && pointer->col == col ? pointer_attr(a) : a;
  }
  // Page 0 as shown, with the pointer drawn in.
  std::array<uint8_t, kPageBytes> shown_page() const;
  friend bool operator==(const Frame&, const Frame&) = default;
};

// A cell as a host shows it: glyph, foreground and background (colour
// numbers 0-15 of the adapter's look), and an underline along its last
// scan line (the monochrome display's).
struct CellLook {
  char32_t glyph = U' ';
  uint8_t fore = 7;
  uint8_t back = 0;
  bool underline = false;
  friend bool operator==(CellLook, CellLook) = default;
};

// The VGA blinks by hiding the character: for 16 frames it shows, for the
// next 16 it does not.
constexpr bool blink_hidden(int64_t frame) { return frame / 16 % 2 == 1; }

// The colour adapters' look of a cell holding `code` in `attr`: bit 7
// blinks (no bright backgrounds, as with the VGA's blink enabled). The
// monochrome display's is in look.hpp.
CellLook look_of(uint8_t code, uint8_t attr, bool hidden, GlyphSet glyphs);

}  // namespace vitrine
