#include "vitrine/menu/make_menu.hpp"

#include "vitrine/machine/console.hpp"
#include "vitrine/machine/mouse_calls.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/internal/word.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace vitrine {
namespace {

using video::w16;

constexpr char kEnter = 13;
constexpr char kEsc = 27;

// An extended key reaches here as its scan code alone.
bool moves_up(char k) { return k == scan::kUp || k == scan::kLeft || k == '-' || k == '8' || k == '4'; }
bool moves_down(char k) { return k == scan::kDown || k == scan::kRight || k == '+' || k == '2' || k == '6'; }

void bar(int16_t attr) { QATTR(w16(WROW + CHOICE), w16(WCOL + 1), 1, w16(WCOLS - 2), attr); }

// The item whose bar covers the cell, or 0.
int item_at(MouseCell c) {
  const int item = c.row - WROW;
  return item >= 1 && item <= ITEMCOUNT && c.col > WCOL && c.col < WCOL + WCOLS - 1 ? item : 0;
}

bool in_window(MouseCell c) { return c.row >= WROW && c.row < WROW + WROWS && c.col >= WCOL && c.col < WCOL + WCOLS; }

// What the left button asks of the menu: a press on an item row moves the
// bar there, a release on the row pressed chooses it, a press outside the
// window leaves as Esc does. Presses elsewhere and other releases do nothing.
struct PointerAct {
  enum Kind { kNone, kMove, kChoose, kLeave } kind = kNone;
  int item = 0;
};

class MenuPointer {
 public:
  // Takes what the driver counted since the last look, in the order it came.
  PointerAct take() {
    const MouseCount pressed = mouse_presses(kLeftButton);
    const MouseCount released = mouse_releases(kLeftButton);
    if (pressed.count == 0 && released.count == 0) return {};
    // Both at once: a button still down was released first, then pressed.
    if (pressed.count != 0 && released.count != 0 && (mouse_buttons() & 1 << kLeftButton)) {
      const PointerAct act = release(released.at);
      return act.kind == PointerAct::kChoose ? act : press(pressed.at);
    }
    PointerAct act = pressed.count != 0 ? press(pressed.at) : PointerAct{};
    if (act.kind == PointerAct::kLeave || released.count == 0) return act;
    const PointerAct after = release(released.at);
    return after.kind == PointerAct::kNone ? act : after;
  }

 private:
  PointerAct press(MouseCell at) {
    pressed_item_ = item_at(at);
    if (pressed_item_ != 0) return {PointerAct::kMove, pressed_item_};
    return in_window(at) ? PointerAct{} : PointerAct{PointerAct::kLeave};
  }

  PointerAct release(MouseCell at) {
    const int item = pressed_item_;
    pressed_item_ = 0;
    return item != 0 && item_at(at) == item ? PointerAct{PointerAct::kChoose, item} : PointerAct{};
  }

  int pressed_item_ = 0;
};

}  // namespace

void MAKEMENU() {
  // A press made while the window zooms open counts; one made before does not.
  const bool pointer = MENUMOUSE == 1 && mouse_reset() > 0;
  if (pointer) mouse_show();
  MenuPointer mouse;
  MAKEWINDOW(MENUROW, MENUCOL, w16(ITEMCOUNT + 2), MENUWIDTH, MENUATTR, MENUBORDER, MENUSHADOW, MENUZOOM);
  TITLEWINDOW(2, MENUTITLE);
  const int16_t last = ITEMCOUNT;
  for (MENUINDEX = 1; MENUINDEX <= last; ++MENUINDEX) {
    QPRINTC(w16(WROW + MENUINDEX), WCOL, w16(WCOL + WCOLS), menu_item(MENUINDEX), WATTR);
    if (MENUINDEX == INT16_MAX) break;  // the counter would overflow
  }
  if (CHOICE == 0) CHOICE = DEFAULTITEM != 0 ? DEFAULTITEM : 1;
  auto leave = [&](int16_t choice, char key) {
    CHOICE = choice;
    MENUKEY.assign(1, key);
    if (pointer) mouse_hide();
  };
  for (;;) {
    bar(FNATTR(0, 7));
    PointerAct act;
    for (;;) {
      if (pointer) {
        act = mouse.take();
        if (act.kind == PointerAct::kMove && act.item == CHOICE) act = {};  // the bar is there already
        if (act.kind != PointerAct::kNone) break;
      }
      if (KEYWAITING()) break;
    }
    if (act.kind != PointerAct::kNone) {
      bar(WATTR);
      if (act.kind == PointerAct::kMove) {
        CHOICE = w16(act.item);
        continue;
      }
      return leave(act.kind == PointerAct::kChoose ? w16(act.item) : 0,
                   act.kind == PointerAct::kChoose ? kEnter : kEsc);
    }
    MENUKEY = READKEY();
    if (MENUKEY.size() == 2) MENUKEY.erase(0, 1);
    bar(WATTR);
    const char k = MENUKEY.empty() ? '\0' : MENUKEY[0];
    if (moves_up(k)) {
      CHOICE = w16(CHOICE - 1);
    } else if (moves_down(k)) {
      CHOICE = w16(CHOICE + 1);
    } else if (k == kEnter) {
      return leave(CHOICE, kEnter);
    } else if (k == kEsc) {
      return leave(0, kEsc);
    }
    if (CHOICE > ITEMCOUNT) CHOICE = 1;
    if (CHOICE < 1) CHOICE = ITEMCOUNT;
  }
}

}  // namespace vitrine
