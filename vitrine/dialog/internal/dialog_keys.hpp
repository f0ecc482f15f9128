#pragma once

// What the dialogs share: a key read as the BIOS gave it, the wait for a
// key or the mouse (whose left button they read as the menus do,
// vitrine/menu/internal/press_release.hpp), and a row rewritten where it
// changed. Internal to the dialog layer.

#include <cstdint>
#include <string>
#include <string_view>

#include "vitrine/menu/internal/press_release.hpp"
#include "vitrine/video/internal/word.hpp"

namespace vitrine::dialog {

using video::w16;

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kTab = 9;
inline constexpr char kBackspace = 8;

// A key as READKEY returned it: an ordinary key's character, or an extended
// key's scan code with `extended` set. An extended key whose scan code is a
// character's never passes for that character.
struct ReadKey {
  bool extended = false;
  uint8_t code = 0;

  bool is(char ch) const { return !extended && code == static_cast<uint8_t>(ch); }
  bool is_scan(uint8_t scan) const { return extended && code == scan; }
  // A character the PC shows as text: 32 and up, not 127 (Ctrl-Backspace).
  bool printable() const { return !extended && code >= 32 && code != 127; }
};

ReadKey key_of(std::string_view readkey);

// A letter as the dialogs match it to an item's or a button's first: a to z
// fold to A to Z, every other byte stands for itself.
constexpr uint8_t folded(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// Puts `wanted` where `shown` stands on the screen, from (row, col), by
// rewriting only the run of cells from the first that differs to the last
// (none when they are the same); `shown` then holds `wanted`. Both are as
// long as each other.
void write_changes(int16_t row, int16_t col, std::string& shown, const std::string& wanted, int16_t attr);

// Waits, as the menus do, until a key waits or (with `pointer`) the left
// button has done something other than press `bar` (the target the bar is
// on already; 0, no target, passes every act); true for a key, which
// READKEY then reads.
bool wait_for_input(PressRelease* pointer, PointerAct& act, int bar = 0);

}  // namespace vitrine::dialog
