#pragma once

// What the dialogs share of reading keys and the mouse: a key read as the
// BIOS gave it, and the left button's presses and releases in the order
// they came. Internal to the dialog layer.

#include <cstdint>
#include <functional>
#include <string_view>

#include "vitrine/machine/mouse_calls.hpp"

namespace vitrine::dialog {

constexpr int16_t w16(int v) { return static_cast<int16_t>(v); }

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

// What the left button asks: a press on a target, a release on the target
// pressed, or a press outside the dialog's window.
struct PointerAct {
  enum Kind { kNone, kPress, kChoose, kLeave } kind = kNone;
  int target = 0;
};

// The left button over a dialog. `target` names what a cell is to the
// dialog (0: nothing to act on), `inside` whether it lies in its window;
// both read the window as it is at each look.
class DialogPointer {
 public:
  DialogPointer(std::function<int(MouseCell)> target, std::function<bool(MouseCell)> inside)
      : target_(std::move(target)), inside_(std::move(inside)) {}

  // What the driver counted since the last look, in the order it came.
  PointerAct take();

 private:
  PointerAct press(MouseCell at);
  PointerAct release(MouseCell at);

  std::function<int(MouseCell)> target_;
  std::function<bool(MouseCell)> inside_;
  int pressed_ = 0;
};

// Waits, as the menus do, until a key waits or (with `pointer`) the left
// button has done something; true for a key, which READKEY then reads.
bool wait_for_input(DialogPointer* pointer, PointerAct& act);

}  // namespace vitrine::dialog
