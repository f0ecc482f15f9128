/*
 * Runs the whole demonstration: the opening, then a loop that shows the main menu, reads the
 * shared CHOICE after MAKEMENU and plays the chosen show, until Exit or Esc leads to the closing.
 * The menu block is filled again on every round, because the menu demo puts its own items there.
 */
#include "demo/demo.hpp"
#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"

namespace vitrine::demo {
namespace {

const Menu kMainMenu{
    .items = {"MakeWindow Demo", "MakeMenu Demo", "Save and Restore Demo", "Miscellaneous Utilities", "Exit"},
    .title = "[ VITRIN30 DEMO ]",
};

}  // namespace

// Works on a copy, since the menus are constants and the mouse setting is known only at run time.
void fill_menu_block(const Menu& menu) {
  Menu shown = menu;
  shown.mouse = menus_take_mouse ? 1 : 0;
  shown.fill_block();
}

void run_demo() {
  opening();
  for (;;) {
    PORTOUT(kColourSelectPort, 7);
    clear_screen(FNATTR(0, 7));
    fill_menu_block(kMainMenu);  // CHOICE is left alone: the bar comes back on the item chosen last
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
      // Has no show of its own: the loop goes round and draws the menu again.
      case 4:
        break;
      default:  // "Exit", or Esc
        closing();
        return;
    }
  }
}

}  // namespace vitrine::demo
