/*
 * Shows a menu in use: each of the first three items opens a coloured selection screen that waits
 * for a key and then returns to the menu, and anything else leads to a farewell note. The menu
 * shares the program-wide CHOICE and menu block with the main menu, so CHOICE is saved on entry
 * and put back before returning, while the caller fills the block again itself.
 */
#include <array>

#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace vitrine::demo {
namespace {

// What tells the three selection screens apart.
struct Selection {
  // Goes to the colour select port, not into a screen attribute.
  int16_t border_colour;
  int16_t screen_attr;
  int16_t window_attr;
  std::string_view title;
  std::string_view first_line;
  int16_t text_attr;
};

constexpr std::array<Selection, 3> kSelections{{
    {6, FNATTR(7, 6), FNATTR(0, 2), "[ SELECTION 1 ]", "This is selection no. 1", FNATTR(14, 2)},
    {3, FNATTR(7, 3), FNATTR(15, 1), "[ SELECTION 2 ]", "This is selection no. 2", FNATTR(15, 1)},
    {5, FNATTR(7, 5), FNATTR(0, 7), "[ SELECTION 3 ]", "This is selection no. 3", FNATTR(0, 7)},
}};

constexpr std::array<TextLine, 3> kFarewell{{
    {10, 18, "Please see the source code and documentation"},
    {11, 18, "for how to create and use menu windows in"},
    {12, 18, "your programs...."},
}};

const Menu kMenuDemo{
    .items = {"Pop Screen 1", "Pop Screen 2", "Pop Screen 3", "Exit"},
    .title = "[ MENU DEMO ]",
};

// Any key ends the wait, and is consumed whatever it is.
void wait_for_any_key() {
  // Polls without reading, so the key is still there for READKEY to take; left unread, it would
  // reach the next menu.
  while (!KEYWAITING()) {
  }
  static_cast<void>(READKEY());
}

void selection_screen(const Selection& s) {
  PORTOUT(kColourSelectPort, s.border_colour);
  clear_screen(s.screen_attr);
  MAKEWINDOW(8, 10, 7, 60, s.window_attr, 2, 1, 1);
  TITLEWINDOW(2, s.title);
  // The centring range of 10 to 70 is the window's left column and that column plus its width of
  // 60.
  QPRINTC(10, 10, 70, s.first_line, s.text_attr);
  QPRINTC(11, 10, 70, "Press enter to return to main menu...", s.text_attr);
  wait_for_any_key();
}

}  // namespace

void makemenu_demo() {
  // The main menu's choice, given back on leaving so that its bar returns here.
  const int16_t saved_choice = CHOICE;
  // Starts without the main menu's choice. Later rounds leave CHOICE alone, so it still holds the
  // item picked last.
  CHOICE = 0;
  fill_menu_block(kMenuDemo);
  for (;;) {
    PORTOUT(kColourSelectPort, 7);
    clear_screen(FNATTR(0, 7));
    MAKEMENU();
    // Also keeps the index below in range: choices 1 to 3 use entries 0 to 2, and "Exit" gives 4.
    if (CHOICE < 1 || CHOICE > 3) break;
    selection_screen(kSelections[CHOICE - 1]);
  }

  CHOICE = saved_choice;
  note_window();
  text_lines(kFarewell);
  DELAY(7);
}

}  // namespace vitrine::demo
