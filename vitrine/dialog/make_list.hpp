#pragma once

#include "vitrine/dialog/list_block.hpp"

namespace vitrine {

// The scrolling list of the list block: opens a window of LISTROWS rows and
// LISTWIDTH columns at (LISTROW, LISTCOL), titles it at location 2, and
// shows LISTROWS - 2 of the LISTCOUNT items at a time, each from the second
// column inside the frame, cut to the window, under a bar (attribute 112)
// across the interior, starting on LISTCHOICE (LISTDEFAULT when it is 0) in
// the first window that shows it. Where the items do not all fit, the right frame
// column is a track (176) with a thumb (219) at the bar's place in the list.
// Keys: up and down a row, PgUp and PgDn a window's rows, Home and End to
// the first and last item, stopping at either end; a character the PC
// shows moves the bar to the next item starting with it (letters in either
// case), round the list, and does nothing when none does; Enter returns
// with LISTCHOICE the item, Esc with LISTCHOICE 0. Polls KEYWAITING until a
// key waits. The rows are rewritten only as the window scrolls, each from
// its first changed cell to its last. Leaves the list on the screen
// without the bar; saves and restores nothing.
void MAKELIST();

}  // namespace vitrine
