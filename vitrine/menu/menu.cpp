/*
 * Copies a Menu value into the program-wide menu block and runs MAKEMENU on it, with the result
 * coming back through CHOICE. Each run overwrites the description that an earlier menu left in the
 * block.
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
  // A caller indexes items[choice - 1]: the bar may start on an item, or on 0 for the first.
  if (default_item < 0 || static_cast<size_t>(default_item) > items.size()) {
    throw std::out_of_range("vitrine::Menu: default item " + std::to_string(default_item) + " of " +
                            std::to_string(items.size()) + " items; it is 0 to " + std::to_string(items.size()));
  }
  // Texts past the new count stay from an earlier, longer menu; ITEMCOUNT keeps them from being
  // shown.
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
  // Without this, a choice left by an earlier menu would place the bar instead of default_item.
  CHOICE = 0;
  MAKEMENU();
  return CHOICE;
}

}  // namespace vitrine
