#include "vitrine/menu/make_menu.hpp"

#include "vitrine/screen/console.hpp"
#include "vitrine/screen/scan_codes.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace vitrine {
namespace {

constexpr int16_t w16(int v) { return static_cast<int16_t>(v); }

constexpr char kEnter = 13;
constexpr char kEsc = 27;

// An extended key reaches here as its scan code alone.
bool moves_up(char k) { return k == scan::kUp || k == scan::kLeft || k == '-' || k == '8' || k == '4'; }
bool moves_down(char k) { return k == scan::kDown || k == scan::kRight || k == '+' || k == '2' || k == '6'; }

void bar(int16_t attr) { QATTR(w16(WROW + CHOICE), w16(WCOL + 1), 1, w16(WCOLS - 2), attr); }

}  // namespace

void MAKEMENU() {
  MAKEWINDOW(MENUROW, MENUCOL, w16(ITEMCOUNT + 2), MENUWIDTH, MENUATTR, MENUBORDER, MENUSHADOW, MENUZOOM);
  TITLEWINDOW(2, MENUTITLE);
  const int16_t last = ITEMCOUNT;
  for (MENUINDEX = 1; MENUINDEX <= last; ++MENUINDEX) {
    QPRINTC(w16(WROW + MENUINDEX), WCOL, w16(WCOL + WCOLS), menu_item(MENUINDEX), WATTR);
    if (MENUINDEX == INT16_MAX) break;  // the counter would overflow
  }
  if (CHOICE == 0) CHOICE = DEFAULTITEM != 0 ? DEFAULTITEM : 1;
  for (;;) {
    bar(FNATTR(0, 7));
    while (!KEYWAITING()) {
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
      return;
    } else if (k == kEsc) {
      CHOICE = 0;
      return;
    }
    if (CHOICE > ITEMCOUNT) CHOICE = 1;
    if (CHOICE < 1) CHOICE = ITEMCOUNT;
  }
}

}  // namespace vitrine
