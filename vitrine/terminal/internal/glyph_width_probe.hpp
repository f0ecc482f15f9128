#pragma once

namespace vitrine {

// Asks the curses terminal whether it draws box drawing two cells wide: a
// glyph at the top left, then a cursor position request. The answer is
// read through curses, and keys typed meanwhile are given back to it.
// Leaves stdscr with keypad on and reads not blocking.
bool box_drawing_is_wide();

}  // namespace vitrine
