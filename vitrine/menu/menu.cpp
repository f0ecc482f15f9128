/*
 * Copies a Menu value into the program-wide menu block, runs MAKEMENU on it and hands back CHOICE.
 */
#include "vitrine/menu/menu.hpp"

#include <stdexcept>

#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu_block.hpp"

namespace vitrine {

void Menu::fill_block() const {
  if (items.empty() || items.size() > kMenuCapacity) {
    throw std::length_error("vitrine::Menu: " + std::to_string(items.size()) + " items; a menu holds 1 to " +
                            std::to_string(kMenuCapacity));
  }
  // Items shift up by one, items[0] to MENUITEMS[1]; texts of a longer earlier menu stay beyond
  // ITEMCOUNT.
  for (size_t i = 0; i < items.size(); ++i) MENUITEMS[i + 1] = items[i];
  ITEMCOUNT = static_cast<int16_t>(items.size());
  MENUTITLE = title;
  MENUROW = row;
  MENUCOL = col;
  MENUWIDTH = width;
  MENUATTR = attr;
  MENUBORDER = border;
  MENUSHADOW = shadow;
  MENUZOOM = zoom;
  DEFAULTITEM = default_item;
  MENUMOUSE = mouse;
}

int Menu::run() const {
  fill_block();
  // MAKEMENU starts on default_item only when CHOICE is 0; an earlier choice would otherwise win.
  CHOICE = 0;
  MAKEMENU();
  return CHOICE;
}

}  // namespace vitrine
