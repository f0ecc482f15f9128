#pragma once

#include "vitrine/dialog/edit_block.hpp"

namespace vitrine {

// The input line of the edit block: a field of EDITWIDTH cells at (EDITROW,
// EDITCOL) in EDITATTR holding EDITTEXT, at most EDITMAX characters, with
// the BIOS cursor on the character the next key acts on. Keys: Left, Right,
// Home, End, Ctrl-Left and Ctrl-Right (to the start of the word before or
// after), Backspace, Delete, Insert (insert or overtype, in EDITINSERT),
// any character the PC shows (32 to 255 but 127) typed into the text;
// Enter returns with EDITTEXT the text, Esc with EDITTEXT as it was on
// entry, the field redrawn so. A text longer than the field scrolls
// sideways to keep the cursor in it. Each key rewrites only the cells whose
// character changed. Polls KEYWAITING until a key waits. The cursor's
// lines (INT 10h function 01h) show the mode: as they were on entry while
// inserting (the BIOS's underline), the lower half of the cell while
// overtyping. The cursor, its place and its lines, goes back as it was on return and the field stays on the screen; nothing
// under it is saved. A text given longer than EDITMAX is cut to it.
void EDITLINE();

}  // namespace vitrine
