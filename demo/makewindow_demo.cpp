/*
 * Tours the window options one screen at a time: border types, shadows, title places and zoom,
 * between an introduction and a summary in note windows. Each screen clears the one before it and
 * paces itself with DELAY, so no input is read. The order matters for the border colour:
 * introduction() leaves it at 1, borders() sets it to 7, and the three screens after it rely on
 * that value.
 */
#include <array>
#include <string>

#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace vitrine::demo {
namespace {

constexpr std::array<TextLine, 6> kIntroduction{{
    {10, 18, "Windows can be constructed with a variety of"},
    {11, 18, "attributes in any combination.  The choices"},
    {12, 18, "available are colors, border type, title and"},
    {13, 18, "location of the title, shadow either left or"},
    {14, 18, "right and zoom.  The following demonstration"},
    {15, 18, "will show you some examples . . ."},
}};

constexpr std::array<TextLine, 6> kSummary{{
    {10, 18, "The command required to make this window is:"},
    {11, 18, "CALL MAKEWINDOW(9,16,7,52,FNATTR%(0,7),2,0,0)"},
    {12, 18, "To title a window use:"},
    {13, 18, "CALL TITLEWINDOW(LOC%,TITLE$)"},
    {14, 18, "All of the windows presented were created with"},
    {15, 18, "these two commands . . . ."},
}};

constexpr int16_t kGrey = FNATTR(0, 7);
constexpr int16_t kWhiteOnBlue = FNATTR(15, 1);

// The blue "[ ... ]" window low in the middle that explains screens 3 to 5.
void caption_window(std::string_view title) {
  // Covers rows 17 to 21, so inside the border there is room for three caption lines, rows 18 to
  // 20.
  MAKEWINDOW(17, 25, 5, 30, kWhiteOnBlue, 2, 1, 0);
  TITLEWINDOW(2, title);
}

// Centres between 25 and 55, the caption window's left column and that column plus its width of
// 30.
void caption(int16_t row, std::string_view text) { QPRINTC(row, 25, 55, text, kWhiteOnBlue); }

void introduction() {
  note_window();
  text_lines(kIntroduction);
  DELAY(11);
}

// Each window starts three rows and three columns further on than the one before, so the earlier
// title lines at the top stay visible. The sixth argument, the border type, runs from 0 to 4.
void borders() {
  PORTOUT(kColourSelectPort, 7);
  clear_screen(kGrey);
  MAKEWINDOW(3, 3, 7, 30, FNATTR(15, 1), 0, 0, 0);
  TITLEWINDOW(2, "[ Border - 0 ]");
  MAKEWINDOW(6, 6, 7, 30, FNATTR(0, 2), 1, 0, 0);
  TITLEWINDOW(2, "[ Border - 1 ]");
  MAKEWINDOW(9, 9, 7, 30, FNATTR(14, 5), 2, 0, 0);
  TITLEWINDOW(2, "[ Border - 2 ]");
  MAKEWINDOW(12, 12, 7, 30, FNATTR(0, 3), 3, 0, 0);
  TITLEWINDOW(2, "[ Border - 3 ]");
  MAKEWINDOW(15, 15, 7, 30, FNATTR(15, 4), 4, 0, 0);
  TITLEWINDOW(2, "[ Border - 4 ]");
  MAKEWINDOW(6, 45, 5, 30, kWhiteOnBlue, 2, 1, 0);
  TITLEWINDOW(2, "[ BORDERS ]");
  QPRINTC(7, 45, 75, "These are the borders", kWhiteOnBlue);
  QPRINTC(8, 45, 75, "available in this release.", kWhiteOnBlue);
  DELAY(10);
}

// The seventh argument picks the shadow: 1 for left, 2 for right. The windows fill columns 5 to 34
// and 40 to 69, which leaves five columns between them.
void shadows() {
  clear_screen(kGrey);
  MAKEWINDOW(5, 5, 10, 30, FNATTR(14, 5), 2, 1, 0);
  QPRINTC(7, 5, 35, "Left Shadow", FNATTR(15, 5));
  DELAY(2);
  MAKEWINDOW(5, 40, 10, 30, FNATTR(0, 2), 2, 2, 0);
  QPRINTC(7, 40, 70, "Right Shadow", FNATTR(15, 2));
  DELAY(2);
  caption_window("[ SHADOW ]");
  caption(18, "Windows may be shadowed on");
  caption(19, "either the left or right.");
  DELAY(10);
}

// "[ Location 1 ]" and so on: the number as text keeps a blank for its sign.
std::string location_title(int16_t location) { return "[ Location" + (" " + std::to_string(location)) + " ]"; }

// TITLEWINDOW names no window, so the caption window gets its title before the large window is
// made; the loop then adds six titles to the large one, a DELAY apart.
void titles() {
  clear_screen(kGrey);
  caption_window("[ TITLES ]");
  caption(18, "Titles may be placed in any");
  caption(19, "of six different locations,");
  caption(20, "or any combination.");
  DELAY(2);
  MAKEWINDOW(2, 5, 10, 70, FNATTR(15, 5), 2, 1, 0);
  for (int16_t location = 1; location <= 6; ++location) {
    TITLEWINDOW(location, location_title(location));
    DELAY(1);
  }
  DELAY(5);
}

// The last argument, 1, asks for the zoom. The windows pile up without clearing, and the second,
// on rows 13 to 22 and columns 10 to 69, covers the whole caption, which must therefore be read
// before then.
void zoom() {
  clear_screen(kGrey);
  caption_window("[ ZOOM ]");
  caption(18, "Windows can be zoomed");
  caption(19, "onto the screen.");
  DELAY(2);
  MAKEWINDOW(2, 2, 15, 60, FNATTR(15, 1), 2, 0, 1);
  DELAY(2);
  MAKEWINDOW(13, 10, 10, 60, FNATTR(0, 2), 3, 0, 1);
  DELAY(2);
  MAKEWINDOW(7, 33, 10, 45, FNATTR(14, 5), 1, 0, 1);
  DELAY(2);
  MAKEWINDOW(4, 5, 14, 70, FNATTR(15, 4), 2, 1, 1);
  // The range 10 to 70 has the same middle, 40, as the window's own 5 to 75.
  QPRINTC(11, 10, 70, "W O W", FNATTR(15, 4));
  DELAY(5);
}

void summary() {
  note_window();
  text_lines(kSummary);
  DELAY(11);
}

}  // namespace

void makewindow_demo() {
  introduction();
  borders();
  shadows();
  titles();
  zoom();
  summary();
}

}  // namespace vitrine::demo
