/*
 * Turns one terminal input, a curses key code or a character, into the PC key it stands for, or
 * into nothing where the PC has none. pc_key() chooses the mapping by is_key_code, because both
 * kinds share one integer field and a number means different things in each. No state is kept
 * between calls.
 */
#include "vitrine/terminal/internal/key_map.hpp"

#include "vitrine/display/cp437.hpp"
#include "vitrine/machine/scan_codes.hpp"

namespace vitrine {
namespace {

constexpr int kEsc = 27;

std::optional<Key> key_for_code(int code) {
  namespace k = curses_key;
  // The lower bound is strict, so kF0 itself gives nothing; kF0 + 3 gives function_key(3). F11 and
  // F12 have constants of their own.
  if (code > k::kF0 && code <= k::kF0 + 10) return keys::function_key(code - k::kF0);
  if (code == k::kF0 + 11) return keys::kF11;
  if (code == k::kF0 + 12) return keys::kF12;
  switch (code) {
    case k::kUp:
      return keys::kUp;
    case k::kDown:
      return keys::kDown;
    case k::kLeft:
      return keys::kLeft;
    case k::kRight:
      return keys::kRight;
    case k::kHome:
    case k::kKeypadUpperLeft:
      return keys::kHome;
    case k::kEnd:
    case k::kKeypadLowerLeft:
      return keys::kEnd;
    case k::kPageUp:
    case k::kKeypadUpperRight:
      return keys::kPageUp;
    case k::kPageDown:
    case k::kKeypadLowerRight:
      return keys::kPageDown;
    case k::kKeypadCentre:
      return keys::kKeypadCentre;
    case k::kInsert:
      return keys::kInsert;
    case k::kDelete:
      return keys::kDelete;
    case k::kBackTab:
      return keys::kShiftTab;
    case k::kEnter:
      return keys::kEnter;
    case k::kBackspace:
      return keys::kBackspace;
    case k::kCtrlLeft:
      return keys::kCtrlLeft;
    case k::kCtrlRight:
      return keys::kCtrlRight;
    default:
      return std::nullopt;
  }
}

// The switch has to come before the test for codes below 32, which would otherwise pass Enter,
// Tab, Esc and Backspace on as bare control codes. Ctrl-J and Ctrl-M, being line feed and carriage
// return, therefore give Enter.
std::optional<Key> key_for_char(char32_t ch) {
  switch (ch) {
    case U'\r':
    case U'\n':
      return keys::kEnter;
    case kEsc:
      return keys::kEsc;
    case U'\t':
      return keys::kTab;
    case U'\b':
    case 0x7F:  // what most terminals send for Backspace
      return keys::kBackspace;
    case U' ':
      return keys::kSpace;
    case 0:  // Ctrl-@, as Ctrl-2 gives on the PC
      return Key::extended(scan::kCtrl2);
    default:
      break;
  }
  if (ch < 32) return Key::ordinary(static_cast<uint8_t>(ch));  // Ctrl-letters
  // From here on the character is Unicode and needs its code page 437 number: é (U+00E9) becomes
  // 130.
  const std::optional<uint8_t> code = cp437_code(ch);
  // The pictures of the control codes (a pasted ♪ is code 13's) are text,
  // never Enter, Esc or another control key: they give nothing.
  if (!code || *code < 32 || *code == 127) return std::nullopt;
  return Key::ordinary(*code);
}

}  // namespace

std::optional<Key> pc_key(TerminalInput input) {
  return input.is_key_code ? key_for_code(input.value) : key_for_char(static_cast<char32_t>(input.value));
}

}  // namespace vitrine
