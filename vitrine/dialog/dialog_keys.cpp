#include "vitrine/dialog/internal/dialog_keys.hpp"

#include "vitrine/machine/console.hpp"

namespace vitrine::dialog {

ReadKey key_of(std::string_view readkey) {
  if (readkey.size() >= 2) return {true, static_cast<uint8_t>(readkey[1])};
  if (readkey.size() == 1) return {false, static_cast<uint8_t>(readkey[0])};
  return {};
}

PointerAct DialogPointer::take() {
  const MouseCount pressed = mouse_presses(kLeftButton);
  const MouseCount released = mouse_releases(kLeftButton);
  if (pressed.count == 0 && released.count == 0) return {};
  // Both at once: a button still down was released first, then pressed.
  if (pressed.count != 0 && released.count != 0 && (mouse_buttons() & 1 << kLeftButton)) {
    const PointerAct act = release(released.at);
    return act.kind == PointerAct::kChoose ? act : press(pressed.at);
  }
  const PointerAct act = pressed.count != 0 ? press(pressed.at) : PointerAct{};
  if (act.kind == PointerAct::kLeave || released.count == 0) return act;
  const PointerAct after = release(released.at);
  return after.kind == PointerAct::kNone ? act : after;
}

PointerAct DialogPointer::press(MouseCell at) {
  pressed_ = target_(at);
  if (pressed_ != 0) return {PointerAct::kPress, pressed_};
  return inside_(at) ? PointerAct{} : PointerAct{PointerAct::kLeave};
}

PointerAct DialogPointer::release(MouseCell at) {
  const int target = pressed_;
  pressed_ = 0;
  return target != 0 && target_(at) == target ? PointerAct{PointerAct::kChoose, target} : PointerAct{};
}

bool wait_for_input(DialogPointer* pointer, PointerAct& act) {
  for (;;) {
    if (pointer) {
      act = pointer->take();
      if (act.kind != PointerAct::kNone) return false;
    }
    if (KEYWAITING()) return true;
  }
}

}  // namespace vitrine::dialog
