#pragma once

#include <string>

namespace vitrine {

// The bytes that give the current curses terminal back in an emergency:
// leave the alternate screen and keypad mode, show the cursor in the
// terminal's own shape, reset colours and attributes. From the terminal's terminfo entry, padding
// expanded; to be written later where curses can no longer be called.
std::string terminfo_reset_bytes();

}  // namespace vitrine
