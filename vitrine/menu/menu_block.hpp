#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vitrine {

// The menu block: program-wide variables through which a caller describes a
// menu to MAKEMENU and receives the choice. One menu at a time.

// Room for the items of any menu that fits on the screen; MENUITEMS[0] is
// unused, items are 1 to ITEMCOUNT.
inline constexpr int kMenuCapacity = 23;

inline int16_t ITEMCOUNT = 0;                                 // n, at least 1
inline std::array<std::string, kMenuCapacity + 1> MENUITEMS;  // item texts, from index 1
inline std::string MENUTITLE;                                 // centred in the top frame row
inline int16_t MENUROW = 0;                                   // top frame row
inline int16_t MENUCOL = 0;                                   // left frame column
inline int16_t MENUWIDTH = 0;                                 // width, frames included
inline int16_t MENUATTR = 0;                                  // window, title and items
inline int16_t MENUBORDER = 0;                                // border style
inline int16_t MENUSHADOW = 0;                                // 1 left, 2 right
inline int16_t MENUZOOM = 0;                                  // 1 zooms the window open
inline int16_t DEFAULTITEM = 0;                               // first bar when CHOICE is 0; 0 means 1
// 1: the mouse, when one is present, moves the bar and chooses as well as
// the keys; any other value leaves the menu to the keys alone.
inline int16_t MENUMOUSE = 0;
// In: 0, or the item that gets the bar first. Out: the item chosen with
// Enter, or 0 after Esc. Kept between calls.
inline int16_t CHOICE = 0;

// Working variables of MAKEMENU; callers neither set nor read them.
inline int16_t MENUINDEX = 0;  // n + 1 on return
inline std::string MENUKEY;    // the last key, reduced to one character

// Item i as MAKEMENU reads it: empty beyond what MENUITEMS holds.
inline std::string_view menu_item(int i) {
  return i >= 1 && i <= kMenuCapacity ? std::string_view(MENUITEMS[i]) : std::string_view();
}

}  // namespace vitrine
