// A pop-up menu in the terminal; the choice is printed once the terminal is
// given back, below the menu left on the screen.
#include <cstdio>
#include <string>

#include "examples/run_example.hpp"
#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/screen/console.hpp"
#include "vitrine/screen/scan_codes.hpp"
#include "vitrine/screen/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"

namespace {

void choose_a_fruit() {
  using namespace vitrine;
  PORTOUT(kColourSelectPort, 1);           // blue border
  QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));  // light shade of blue on grey
  QPRINTC(23, 1, 80, " Arrows move the bar, Enter chooses, Esc leaves ", FNATTR(15, 1));

  MENUITEMS[1] = "Apples";
  MENUITEMS[2] = "Pears";
  MENUITEMS[3] = "Plums";
  MENUITEMS[4] = "Cherries";
  ITEMCOUNT = 4;
  MENUTITLE = "[ FRUIT ]";
  MENUROW = 8;
  MENUCOL = 30;
  MENUWIDTH = 20;
  MENUATTR = FNATTR(15, 1);
  MENUBORDER = 2;
  MENUSHADOW = 2;
  MENUZOOM = 1;
  DEFAULTITEM = 1;
  CHOICE = 0;
  MAKEMENU();
}

}  // namespace

int main(int argc, char** argv) {
  // Headless, the down arrow and Enter choose "Pears".
  const int status = example::run_example(argc, argv, "menu_in_terminal", choose_a_fruit,
                                          {vitrine::keys::kDown, vitrine::keys::kEnter});
  if (status != 0) return status;
  if (vitrine::CHOICE == 0) {
    std::puts("No fruit chosen.");
  } else {
    std::printf("You chose: %s\n", vitrine::MENUITEMS[vitrine::CHOICE].c_str());
  }
  return 0;
}
