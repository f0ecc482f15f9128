#pragma once

#include <cstdint>

#include "vitrine/machine/mouse.hpp"

namespace vitrine {

// The mouse driver's calls, on the current PC, in 1-based screen cells like
// every other routine. They take no emulated time.

// A cell of the screen, row 1-25, column 1-80.
using MouseCell = PcCell;

// Presses or releases of a button since the program last asked, and the
// cell of the last of them.
struct MouseCount {
  int count = 0;
  MouseCell at;
  friend bool operator==(MouseCount, MouseCount) = default;
};

// Turns the driver on (pointer hidden at the screen's centre, counts
// cleared) and returns its number of buttons: 0 when no mouse is present,
// and then every other call does nothing and reports nothing.
int mouse_reset();
// Show and hide nest: after n hides it takes n shows to show the pointer.
void mouse_show();
void mouse_hide();
// Turns the driver off until the next mouse_reset: the host stops
// reporting the pointer.
void mouse_off();
// Where the pointer is, and which buttons are down (bit n for button n).
MouseCell mouse_position();
int mouse_buttons();
// Counts of `button` (kLeftButton, kRightButton, kMiddleButton) since the
// last call for it; each call starts its count again at 0.
MouseCount mouse_presses(int button);
MouseCount mouse_releases(int button);

}  // namespace vitrine
