#pragma once

#include <string>
#include <string_view>

namespace vitrine {

// The bytes that give the current curses terminal back in an emergency:
// reset colours and attributes, show the cursor and give it back its shape
// with `cursor_shape_reset`, leave keypad mode and the alternate screen.
// From the terminal's terminfo entry, padding expanded; to be written later
// where curses can no longer be called.
std::string terminfo_reset_bytes(std::string_view cursor_shape_reset);

}  // namespace vitrine
