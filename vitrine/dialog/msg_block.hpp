#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "vitrine/video/screen_image.hpp"

namespace vitrine {

// The message block: program-wide variables through which a caller
// describes a message box to MSGBOX and receives the button chosen. One
// message box at a time.

// Room for the buttons of a message box; MSGBUTTONS[0] is unused, buttons
// are 1 to BUTTONCOUNT.
inline constexpr int kButtonCapacity = 8;

inline std::string MSGTITLE;  // centred in the top frame row
// The message, wrapped at spaces to the box's width; each line break
// ("\n") starts a new line, so an empty line stays empty.
inline std::string MSGTEXT;
inline int16_t BUTTONCOUNT = 0;                                  // n, at least 1
inline std::array<std::string, kButtonCapacity + 1> MSGBUTTONS;  // button labels, from index 1
inline int16_t MSGATTR = 0;                                      // window, title, text and the buttons off the bar
inline int16_t MSGBORDER = 0;                                    // border style
// Columns of the box, frames included; 0: as wide as the text's longest
// line (at most 60 characters to a line), the buttons and the title (with
// a frame cell or more each side) need, and a blank column inside each frame.
inline int16_t MSGWIDTH = 0;
inline int16_t MSGDEFAULT = 0;  // the button under the bar first; 0 means 1
// 1: the mouse, when one is present, moves the bar and chooses as well as
// the keys; any other value leaves the box to the keys alone.
inline int16_t MSGMOUSE = 0;
// Out: the button chosen, 1 to n, or 0 after Esc.
inline int16_t MSGCHOICE = 0;

// Working variables of MSGBOX; callers neither set nor read them.
inline std::string MSGKEY;     // the last key, as READKEY gave it
inline ScreenImage MSGSCREEN;  // the screen under the box, put back on return

// Button i as MSGBOX reads it: empty beyond what MSGBUTTONS holds.
inline std::string_view msg_button(int i) {
  return i >= 1 && i <= kButtonCapacity ? std::string_view(MSGBUTTONS[i]) : std::string_view();
}

}  // namespace vitrine
