#pragma once

// Scan codes of the PC keyboard's keys, as the BIOS gives them in the high
// byte of a key press, and the key presses of the named keys.

#include <cstdint>

#include "vitrine/machine/keyboard.hpp"

namespace vitrine {

namespace scan {
inline constexpr uint8_t kEsc = 1;
inline constexpr uint8_t kCtrl2 = 3;  // Ctrl-2 (Ctrl-@): an extended key
inline constexpr uint8_t kBackspace = 14;
inline constexpr uint8_t kTab = 15;  // Shift-Tab is NUL + this
inline constexpr uint8_t kEnter = 28;
inline constexpr uint8_t kSpace = 57;
inline constexpr uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kKeypadCentre = 76;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
}  // namespace scan

namespace keys {
inline constexpr Key kEsc = Key::ordinary(27, scan::kEsc);
inline constexpr Key kBackspace = Key::ordinary(8, scan::kBackspace);
inline constexpr Key kTab = Key::ordinary(9, scan::kTab);
inline constexpr Key kEnter = Key::ordinary(13, scan::kEnter);
inline constexpr Key kSpace = Key::ordinary(' ', scan::kSpace);
inline constexpr Key kShiftTab = Key::extended(scan::kTab);
inline constexpr Key kHome = Key::extended(scan::kHome);
inline constexpr Key kUp = Key::extended(scan::kUp);
inline constexpr Key kPageUp = Key::extended(scan::kPageUp);
inline constexpr Key kLeft = Key::extended(scan::kLeft);
inline constexpr Key kKeypadCentre = Key::extended(scan::kKeypadCentre);
inline constexpr Key kRight = Key::extended(scan::kRight);
inline constexpr Key kEnd = Key::extended(scan::kEnd);
inline constexpr Key kDown = Key::extended(scan::kDown);
inline constexpr Key kPageDown = Key::extended(scan::kPageDown);
inline constexpr Key kInsert = Key::extended(scan::kInsert);
inline constexpr Key kDelete = Key::extended(scan::kDelete);
inline constexpr Key kCtrlLeft = Key::extended(scan::kCtrlLeft);
inline constexpr Key kCtrlRight = Key::extended(scan::kCtrlRight);
inline constexpr Key kF11 = Key::extended(scan::kF11);
inline constexpr Key kF12 = Key::extended(scan::kF12);

// F1 to F10 for n = 1 to 10.
constexpr Key function_key(int n) { return Key::extended(static_cast<uint8_t>(scan::kF1 + n - 1)); }
}  // namespace keys

}  // namespace vitrine
