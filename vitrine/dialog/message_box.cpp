/*
 * Turns a box held as a value into a MSGBOX call. The fields are measured with the same
 * layout_message that MSGBOX draws from, so the sizes checked here are the sizes shown. Only when
 * every check has passed are they copied into the program-wide message block, through which the
 * choice also comes back.
 */
#include "vitrine/dialog/message_box.hpp"

#include <stdexcept>

#include "vitrine/dialog/internal/message_layout.hpp"
#include "vitrine/dialog/msg_block.hpp"
#include "vitrine/dialog/msg_box.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

void MessageBox::fill_block() const {
  const auto refuse = [](const std::string& why) { throw std::invalid_argument("vitrine::MessageBox: " + why); };
  if (buttons.empty() || buttons.size() > kButtonCapacity) {
    refuse(std::to_string(buttons.size()) + " buttons; a box holds 1 to " + std::to_string(kButtonCapacity));
  }
  for (const std::string& label : buttons) {
    if (label.empty()) refuse("a button has no label");
  }
  if (default_item < 0 || static_cast<size_t>(default_item) > buttons.size()) {
    refuse("default_item " + std::to_string(default_item) + " is not one of the " + std::to_string(buttons.size()) +
           " buttons");
  }
  const dialog::MessageLayout m = dialog::layout_message(title, text, buttons, width);
  const int widest = kScreenCols - 2;  // the shadow takes two columns
  // The lower bound fails only for a given width of 1 to 4; a width of 0 or less is laid out with
  // at least one text column plus 4.
  if (m.cols > widest || m.cols < 5) {
    refuse("a box " + std::to_string(m.cols) + " columns wide does not fit on the screen with its shadow (5 to " +
           std::to_string(widest) + ")");
  }
  // "Yes" and "No" make "[ Yes ]  [ No ]", 15 characters, so a given width must be at least 19; an
  // automatic width already covers the buttons.
  if (static_cast<int>(m.buttons.size()) > m.cols - 4) {
    refuse("the buttons take " + std::to_string(m.buttons.size()) + " columns; the box has room for " +
           std::to_string(m.cols - 4));
  }
  if (static_cast<int>(title.size()) > m.cols - 4) {
    refuse("the title takes " + std::to_string(title.size()) + " columns; the frame has room for " +
           std::to_string(m.cols - 4));
  }
  const int most_lines = kScreenRows - 1 - 5;  // the frames, the blank rows, the buttons and the shadow
  if (static_cast<int>(m.lines.size()) > most_lines) {
    refuse("the text takes " + std::to_string(m.lines.size()) + " lines at this width; the screen has room for " +
           std::to_string(most_lines));
  }
  MSGTITLE = title;
  MSGTEXT = text;
  // Labels past the new count keep what an earlier box left; MSGBOX reads no further than
  // BUTTONCOUNT.
  for (size_t i = 0; i < buttons.size(); ++i) MSGBUTTONS[i + 1] = buttons[i];
  BUTTONCOUNT = static_cast<int16_t>(buttons.size());
  MSGWIDTH = width;
  MSGATTR = attr;
  MSGBORDER = border;
  MSGDEFAULT = default_item;
  MSGMOUSE = mouse;
}

int MessageBox::run() const {
  fill_block();
  MSGBOX();
  return MSGCHOICE;
}

}  // namespace vitrine
