#pragma once

namespace vitrine::demo {

// The demonstration program from start to end: the opening, the main menu
// and its demonstrations, and the closing, on whatever PC is current. It
// returns when the user leaves the main menu, with the closing screen left
// on display.
void run_demo();

// Whether the demo's menus take the mouse too (MENUMOUSE 1): set before
// run_demo by a host whose user asked for it (vitrine-demo --mouse, the page).
inline bool menus_take_mouse = false;

}  // namespace vitrine::demo
