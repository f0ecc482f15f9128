/*
 * Turns the driver's press and release counts into a single act per look. take() decides which
 * came first and calls press() and release() in that order; they share pressed_, the target the
 * button went down on.
 */
#include "vitrine/menu/internal/press_release.hpp"

namespace vitrine {

PointerAct PressRelease::take() {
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
  // After a press on item 2, a release on item 2 gives kChoose in its place; a release on item 3
  // gives nothing, so the press stands.
  const PointerAct after = release(released.at);
  return after.kind == PointerAct::kNone ? act : after;
}

PointerAct PressRelease::press(MouseCell at) {
  pressed_ = target_(at);
  if (pressed_ != 0) return {PointerAct::kPress, pressed_};
  return inside_(at) ? PointerAct{} : PointerAct{PointerAct::kLeave};
}

PointerAct PressRelease::release(MouseCell at) {
  const int target = pressed_;
  // A release uses up the press, so another release without a new press chooses nothing.
  pressed_ = 0;
  return target != 0 && target_(at) == target ? PointerAct{PointerAct::kChoose, target} : PointerAct{};
}

}  // namespace vitrine
