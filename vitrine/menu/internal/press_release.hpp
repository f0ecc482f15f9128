#pragma once

// The mouse's left button over a pop-up (a menu, a list, a box of
// buttons), read as the menus read it. Internal to the toolkit.

#include <functional>

#include "vitrine/machine/mouse_calls.hpp"

namespace vitrine {

// What the left button asks: a press on a target, a release on the target
// pressed, or a press outside the pop-up's window.
struct PointerAct {
  enum Kind { kNone, kPress, kChoose, kLeave } kind = kNone;
  int target = 0;
};

// `target` names what a cell is to the pop-up (0: nothing to act on),
// `inside` whether it lies in its window; both look at the pop-up as it
// is at each look. A press on a target is kPress; a release on the target
// pressed last is kChoose; a press outside the window is kLeave; presses
// elsewhere and other releases are nothing.
class PressRelease {
 public:
  PressRelease(std::function<int(MouseCell)> target, std::function<bool(MouseCell)> inside)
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

}  // namespace vitrine
