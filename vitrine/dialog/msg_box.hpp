#pragma once

#include "vitrine/dialog/msg_block.hpp"

namespace vitrine {

// The message box of the message block: saves the screen (SAVESCRN into
// MSGSCREEN), opens a window centred on the screen with a shadow to the
// right, titles it at location 2, writes MSGTEXT wrapped and each line
// centred from its third row, and the buttons, each "[ label ]", two
// columns apart, centred on the row above the bottom frame, with a bar
// (attribute 112) on MSGDEFAULT. Keys: Left and Shift-Tab to the button
// before, Right and Tab to the one after, round the row; Enter chooses the
// button under the bar; a character the PC shows chooses the first button
// whose label starts with it (letters in either case); Esc chooses none.
// Returns with MSGCHOICE the button, or 0 after Esc, and the screen
// restored (RESTSCRN) as it was. Polls KEYWAITING until a key waits.
// The window record describes the box, now gone, on return.
void MSGBOX();

}  // namespace vitrine
