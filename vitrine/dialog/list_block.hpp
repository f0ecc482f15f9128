#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vitrine {

// The list block: program-wide variables through which a caller describes a
// scrolling list to MAKELIST and receives the choice. One list at a time.

// The items, the caller's own array, which it keeps alive while MAKELIST
// runs and which is only read: item i (1 to LISTCOUNT) is LISTITEMS[i - 1].
inline std::span<const std::string> LISTITEMS;
inline int16_t LISTCOUNT = 0;    // n, at least 1 (up to 32767)
inline std::string LISTTITLE;    // centred in the top frame row
inline int16_t LISTROW = 0;      // top frame row
inline int16_t LISTCOL = 0;      // left frame column
inline int16_t LISTROWS = 0;     // height, frames included: LISTROWS - 2 items show at a time
inline int16_t LISTWIDTH = 0;    // width, frames included
inline int16_t LISTATTR = 0;     // window, title and the items off the bar
inline int16_t LISTBORDER = 0;   // border style
inline int16_t LISTSHADOW = 0;   // 1 left, 2 right
inline int16_t LISTZOOM = 0;     // 1 zooms the window open
inline int16_t LISTDEFAULT = 0;  // first bar when LISTCHOICE is 0; 0 means 1
// 1: the mouse, when one is present, moves the bar, chooses and pages as
// well as the keys; any other value leaves the list to the keys alone.
inline int16_t LISTMOUSE = 0;
// In: 0, or the item that gets the bar first. Out: the item chosen with
// Enter, or 0 after Esc. Kept between calls.
inline int16_t LISTCHOICE = 0;

// Working variables of MAKELIST; callers neither set nor read them.
inline int16_t LISTTOP = 0;  // the item on the first row of the window
inline std::string LISTKEY;  // the last key, as READKEY gave it

// Item i as MAKELIST reads it: empty beyond what LISTITEMS holds.
inline std::string_view list_item(int i) {
  return i >= 1 && static_cast<size_t>(i) <= LISTITEMS.size() ? std::string_view(LISTITEMS[i - 1]) : std::string_view();
}

}  // namespace vitrine
