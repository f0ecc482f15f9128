#pragma once

// The Windows console's key events as the bytes a terminal sends, for the
// one tokenizer of terminal input. Knows no Windows headers, so that it is
// tried on made-up events on every system. Internal to the console host.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vitrine {

// A key event of the console, as its KEY_EVENT_RECORD gives it.
struct ConsoleKey {
  bool down = true;
  char16_t ch = 0;           // uChar.UnicodeChar; 0 for a key that gives no character
  uint16_t virtual_key = 0;  // wVirtualKeyCode
  uint32_t modifiers = 0;    // dwControlKeyState
  int repeat = 1;            // wRepeatCount
};

// Turns key events into terminal input bytes. With
// ENABLE_VIRTUAL_TERMINAL_INPUT the console gives the cursor and function
// keys as the characters of their sequences (ESC [ B), which pass as they
// are; a console that gives them as a virtual key with no character (wine
// gives Down as VK_DOWN) gets the same sequences made here.
class ConsoleKeyBytes {
 public:
  // Appends what `key` typed to `out`: its character as UTF-8 (a surrogate
  // pair joined across its two events; with Alt, but not AltGr, after an
  // ESC, as terminals send it), Shift-Tab as ESC [ Z, or a cursor or
  // function key's sequence, or Esc, Enter, Tab or Backspace given as the
  // virtual key alone its control character; each `repeat` times, at most a keyboard
  // buffer's worth. Nothing for a release or a key of no character and no
  // sequence (Shift alone).
  void add(const ConsoleKey& key, std::string& out);

 private:
  char16_t high_surrogate_ = 0;
};

// The sequences the console's keys come as, with their curses key codes,
// for the tokenizer: those ConsoleKeyBytes makes and the other forms
// terminals send (ESC O A).
std::vector<std::pair<std::string, int>> console_key_sequences();

}  // namespace vitrine
