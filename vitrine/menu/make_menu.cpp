/*
 * Runs a pop-up menu from the menu block: it opens and fills the window, then repeats one round of
 * showing the bar on CHOICE, waiting for a mouse act or a key, taking the bar off, and moving
 * CHOICE or returning. The bar and both mouse tests read the window's position and size at each
 * call, so they follow whatever window is current. The outcome leaves through CHOICE and MENUKEY.
 */
#include "vitrine/menu/make_menu.hpp"

#include "vitrine/machine/console.hpp"
#include "vitrine/machine/mouse_calls.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/menu/internal/press_release.hpp"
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

// With WCOLS 40 the bar is 38 cells from WCOL + 1, so both frame columns keep their colours.
void bar(int16_t attr) { QATTR(w16(WROW + CHOICE), w16(WCOL + 1), 1, w16(WCOLS - 2), attr); }

// The item whose bar covers the cell, or 0.
int item_at(MouseCell c) {
  // Item 1 lies just under the top frame row: with WROW 5, row 7 is item 2. The column test takes
  // in the same cells as bar().
  const int item = c.row - WROW;
  return item >= 1 && item <= ITEMCOUNT && c.col > WCOL && c.col < WCOL + WCOLS - 1 ? item : 0;
}

bool in_window(MouseCell c) { return c.row >= WROW && c.row < WROW + WROWS && c.col >= WCOL && c.col < WCOL + WCOLS; }

}  // namespace

void MAKEMENU() {
  // A press made while the window zooms open counts; one made before does not.
  const bool pointer = MENUMOUSE == 1 && mouse_reset() > 0;
  if (pointer) mouse_show();
  // It can be made before the window opens, as both tests look at the window only when called.
  PressRelease mouse(item_at, in_window);
  MAKEWINDOW(MENUROW, MENUCOL, w16(ITEMCOUNT + 2), MENUWIDTH, MENUATTR, MENUBORDER, MENUSHADOW, MENUZOOM);
  TITLEWINDOW(2, MENUTITLE);
  const int16_t last = ITEMCOUNT;
  for (MENUINDEX = 1; MENUINDEX <= last; ++MENUINDEX) {
    QPRINTC(w16(WROW + MENUINDEX), WCOL, w16(WCOL + WCOLS), menu_item(MENUINDEX), WATTR);
    if (MENUINDEX == INT16_MAX) break;  // the counter would overflow
  }
  // A CHOICE other than 0, set by the caller or kept from an earlier call, wins over DEFAULTITEM.
  if (CHOICE == 0) CHOICE = DEFAULTITEM != 0 ? DEFAULTITEM : 1;
  auto leave = [&](int16_t choice, char key) {
    CHOICE = choice;
    MENUKEY.assign(1, key);
    if (pointer) mouse_hide();
  };
  for (;;) {
    bar(FNATTR(0, 7));
    // Made anew for each round, so kNone after the wait means that a key ended it.
    PointerAct act;
    for (;;) {
      if (pointer) {
        act = mouse.take();
        if (act.kind == PointerAct::kPress && act.target == CHOICE) act = {};  // the bar is there already
        if (act.kind != PointerAct::kNone) break;
      }
      if (KEYWAITING()) break;
    }
    if (act.kind != PointerAct::kNone) {
      // The bar must come off before CHOICE changes, because bar() finds its row from CHOICE.
      bar(WATTR);
      if (act.kind == PointerAct::kPress) {
        CHOICE = w16(act.target);
        continue;
      }
      // A release on an item leaves as Enter does, a press outside the window as Esc does.
      return leave(act.kind == PointerAct::kChoose ? w16(act.target) : 0,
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
    // With 5 items, 6 becomes 1 and 0 becomes 5. Keys without a meaning come through here with
    // CHOICE unchanged, and the bar is drawn again in place.
    if (CHOICE > ITEMCOUNT) CHOICE = 1;
    if (CHOICE < 1) CHOICE = ITEMCOUNT;
  }
}

}  // namespace vitrine
