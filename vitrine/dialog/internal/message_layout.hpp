#pragma once

// Where a message box's parts go: its size and place on the screen, its
// text's lines and its buttons' columns, for MSGBOX and for what
// vitrine::MessageBox checks before it draws.

#include <string>
#include <string_view>
#include <vector>

namespace vitrine::dialog {

struct MessageLayout {
  int row = 1, col = 1, rows = 0, cols = 0;  // the box, frames included
  std::vector<std::string> lines;            // the text, wrapped
  std::string buttons;                       // the buttons' row, "[ OK ]  [ Cancel ]"
  int buttons_col = 1;                       // its first column
  std::vector<int> button_cols;              // the first column of each button's "["
  std::vector<int> button_widths;            // and its width
};

// The text's lines at `width` characters at most: broken at its line
// breaks, then at spaces, a word longer than a line cut where it must.
std::vector<std::string> wrap_text(std::string_view text, int width);

// The longest line the text has before it is wrapped.
int longest_line(std::string_view text);

// The box for this title, text and buttons, `width` columns wide (frames
// included), or as wide as they need (0). Centred; where the box and its
// shadow do not both fit it is moved up and left as far as the screen
// allows, and what does not fit then is left to the caller.
MessageLayout layout_message(std::string_view title, std::string_view text, const std::vector<std::string>& buttons,
                             int width);

// The most characters of a line when the box is as wide as the text needs.
inline constexpr int kWidestLine = 60;

}  // namespace vitrine::dialog
