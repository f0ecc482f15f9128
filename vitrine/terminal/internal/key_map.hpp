#pragma once

#include <optional>

#include "vitrine/machine/keyboard.hpp"

namespace vitrine {

// ncurses' codes for the keys (its KEY_* values), the names the host's
// InputTokenizer gives the keys it finds by the terminfo entry's key
// strings; curses itself decodes none (the terminal host checks the values
// against <curses.h> at compile time).
namespace curses_key {
inline constexpr int kDown = 0402;
inline constexpr int kUp = 0403;
inline constexpr int kLeft = 0404;
inline constexpr int kRight = 0405;
inline constexpr int kHome = 0406;
inline constexpr int kBackspace = 0407;
inline constexpr int kF0 = 0410;  // F1 is kF0 + 1
inline constexpr int kDelete = 0512;
inline constexpr int kInsert = 0513;
inline constexpr int kPageDown = 0522;
inline constexpr int kPageUp = 0523;
inline constexpr int kEnter = 0527;
inline constexpr int kKeypadUpperLeft = 0534;
inline constexpr int kKeypadUpperRight = 0535;
inline constexpr int kKeypadCentre = 0536;
inline constexpr int kKeypadLowerLeft = 0537;
inline constexpr int kKeypadLowerRight = 0540;
inline constexpr int kBackTab = 0541;
inline constexpr int kEnd = 0550;
// Keys that curses has no fixed code for (their terminfo names are
// extended ones), given codes beyond its KEY_MAX (0777).
inline constexpr int kCtrlLeft = 01001;
inline constexpr int kCtrlRight = 01002;
}  // namespace curses_key

// A key the terminal's input tokenizer read: one of the entry's key
// strings (as its ncurses key code) or a character.
struct TerminalInput {
  bool is_key_code = false;
  int value = 0;

  static constexpr TerminalInput key_code(int code) { return {true, code}; }
  static constexpr TerminalInput character(char32_t ch) { return {false, static_cast<int>(ch)}; }
  friend constexpr bool operator==(TerminalInput, TerminalInput) = default;
};

// The PC key for one input: an ordinary key (a character code, with the
// scan code for Enter, Esc, Tab, Backspace and space) or an extended key
// (NUL + scan code: cursor and function keys); nothing for input the PC
// keyboard has no key for. A character is its code page 437 code; the PC's
// pictures of codes 1-31 and 127 (such as ♪ for 13, ← for 27, ⌂ for 127)
// give nothing, so pasted text can never act as Enter, Esc, Tab, Backspace
// or another control key: only the terminal's own control characters do.
std::optional<Key> pc_key(TerminalInput input);

}  // namespace vitrine
