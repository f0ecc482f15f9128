#pragma once

namespace vitrine::demo {

// The demonstration program from start to end: the opening, the main menu
// and its demonstrations, and the closing, on whatever PC is current. It
// returns when the user leaves the main menu, with the closing screen left
// on display.
void run_demo();

}  // namespace vitrine::demo
