#include "demo/demo.hpp"
#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/screen/console.hpp"
#include "vitrine/screen/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"

namespace vitrine::demo {
namespace {

// CHOICE is left alone: the bar comes back on the item chosen last.
void fill_menu_block() {
  MENUITEMS[1] = "MakeWindow Demo";
  MENUITEMS[2] = "MakeMenu Demo";
  MENUITEMS[3] = "Save and Restore Demo";
  MENUITEMS[4] = "Miscellaneous Utilities";
  MENUITEMS[5] = "Exit";
  ITEMCOUNT = 5;
  MENUTITLE = "[ VITRIN30 DEMO ]";
  MENUROW = 5;
  MENUCOL = 20;
  MENUWIDTH = 40;
  MENUATTR = FNATTR(15, 1);
  MENUBORDER = 2;
  MENUSHADOW = 2;
  MENUZOOM = 0;
  DEFAULTITEM = 1;
}

}  // namespace

void run_demo() {
  opening();
  for (;;) {
    PORTOUT(kColourSelectPort, 7);
    clear_screen(FNATTR(0, 7));
    fill_menu_block();
    MAKEMENU();
    switch (CHOICE) {
      case 1:
        makewindow_demo();
        break;
      case 2:
        makemenu_demo();
        break;
      case 3:
        save_restore_demo();
        break;
      case 4:
        break;
      default:  // "Exit", or Esc
        closing();
        return;
    }
  }
}

}  // namespace vitrine::demo
