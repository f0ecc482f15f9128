/*
 * Offers console calls that act on whichever machine current_pc() returns. Printing pokes a
 * character and attribute pair into video memory at the active page's cursor, then moves that
 * cursor, while scrolling goes through the machine's own INT 10h. The cursor is kept zero-based in
 * the BIOS state, so CURSORTO() subtracts 1 from its arguments.
 */
#include "vitrine/machine/console.hpp"

#include <algorithm>
#include <cmath>

#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine {
namespace {

// About 3.48 years of ticks (at 18.2065 a second): far beyond any pause,
// and safe from overflow.
constexpr double kMaxTicks = 2.0e9;

// The mask holds the page number to 0-7, inside the cursor table.
BiosCursor& cursor(Machine& pc) { return pc.bios.cursors[pc.bios.active_page & 7]; }

void scroll_screen_up(Machine& pc) {
  Registers r;
  r.ah = 0x06;
  r.al = 1;
  r.bh = pc.console_color;
  r.dh = kScreenRows - 1;
  r.dl = static_cast<uint8_t>(pc.bios.columns - 1);
  pc.int10(r);
}

void next_line(Machine& pc) {
  BiosCursor& c = cursor(pc);
  c.col = 0;
  if (c.row + 1 < kScreenRows) {
    ++c.row;
  } else {
    scroll_screen_up(pc);
  }
}

}  // namespace

void CURSORTO(int16_t row, int16_t col) {
  Machine& pc = current_pc();
  // At least 1, because std::clamp needs its upper bound not to be below its lower one.
  const int columns = std::max<int>(pc.bios.columns, 1);
  cursor(pc) = {static_cast<uint8_t>(std::clamp<int>(row, 1, kScreenRows) - 1),
                static_cast<uint8_t>(std::clamp<int>(col, 1, columns) - 1)};
}

void SETCOLOR(int16_t fore, int16_t back) {
  // Bit 4 of `fore` moves to the blink bit: fore 20 on back 1 gives 0x10 | 0x04 | 0x80 = 0x94.
  current_pc().console_color = static_cast<uint8_t>((back & 7) << 4 | (fore & 15) | ((fore & 16) ? 0x80 : 0));
}

void PRINTTEXT(std::string_view text) {
  Machine& pc = current_pc();
  const uint16_t seg = pc.mode_segment();
  for (const char ch : text) {
    BiosCursor& c = cursor(pc);
    const uint16_t offset = pc.bios_offset(pc.bios.active_page, c.row, c.col);
    pc.poke(seg, offset, static_cast<uint8_t>(ch));
    pc.poke(seg, static_cast<uint16_t>(offset + 1), pc.console_color);
    // The wrap happens as soon as the last column is filled, so a character in the screen's last
    // cell scrolls at once.
    if (c.col + 1 < pc.bios.columns) {
      ++c.col;
    } else {
      next_line(pc);
    }
  }
}

void NEWLINE() { next_line(current_pc()); }

bool KEYWAITING() { return current_pc().key_waiting(); }

std::string READKEY() {
  const std::optional<Key> key = current_pc().keyboard().pop();
  if (!key) return "";
  // Built from a list of characters, because a C string would end at the leading 0.
  if (key->is_extended()) return std::string{'\0', static_cast<char>(key->scan)};
  return std::string(1, static_cast<char>(key->code));
}

int64_t delay_ticks(double seconds) {
  // A NaN fails the comparison and gives 0. The cap is applied before the cast, so infinity is
  // held to kMaxTicks too; 0.5 seconds is 9.10 ticks, rounded to 9.
  return seconds > 0 ? static_cast<int64_t>(std::min(std::round(seconds * kDelayTicksPerSecond), kMaxTicks)) : 0;
}

void DELAY(double seconds) { current_pc().delay(seconds, delay_ticks(seconds)); }

void PORTOUT(int16_t port, int16_t value) {
  current_pc().out(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
}

}  // namespace vitrine
