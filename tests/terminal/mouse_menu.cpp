// A menu on the terminal host that takes the mouse (MENUMOUSE 1); the
// choice is printed once the terminal is given back.
#include <cstdio>

#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"

int main() {
  using namespace vitrine;
  const int status = run_in_terminal("mouse_menu", [] {
    QFILL(1, 1, 25, 80, 32, FNATTR(0, 7));
    MENUITEMS[1] = "Apples";
    MENUITEMS[2] = "Pears";
    MENUITEMS[3] = "Plums";
    ITEMCOUNT = 3;
    MENUTITLE = "[ FRUIT ]";
    MENUROW = 8;
    MENUCOL = 30;
    MENUWIDTH = 20;
    MENUATTR = FNATTR(15, 1);
    MENUBORDER = 2;
    MENUSHADOW = 0;
    MENUZOOM = 0;
    DEFAULTITEM = 1;
    CHOICE = 0;
    MENUMOUSE = 1;
    MAKEMENU();
  });
  if (status == 0) std::printf("choice %d\n", CHOICE);
  return status;
}
