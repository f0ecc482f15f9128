#pragma once

#include "vitrine/menu/menu_block.hpp"

namespace vitrine {

// The pop-up menu of the menu block: opens a window of ITEMCOUNT + 2 rows
// at (MENUROW, MENUCOL), MENUWIDTH wide, titles it at location 2, writes the
// items centred, and moves a bar (attribute 112) with the keys: up, left,
// "-", "8", "4" a row up; down, right, "+", "2", "6" a row down, wrapping
// round at either end; Enter returns with CHOICE the item, Esc with CHOICE
// 0. Polls KEYWAITING until a key waits. Leaves the menu on the screen
// without the bar; saves and restores nothing.
void MAKEMENU();

}  // namespace vitrine
