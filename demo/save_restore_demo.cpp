/*
 * Shows how saved screens bring back what windows covered. Three windows are stacked, with the
 * screen saved before each, and the images are then restored in reverse order, so the windows
 * vanish one by one. The saves are program-wide variables, and going_back() needs those that
 * explanation() and three_levels() have just filled.
 */
#include <array>

#include "demo/program_state.hpp"
#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/screen_image.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"

namespace vitrine::demo {
namespace {

constexpr std::array<TextLine, 6> kExplanation{{
    {10, 18, "An even simpler command allows you to save the"},
    {11, 18, "contents of the screen  into an integer array;"},
    {12, 18, "so that  you can place a window  on the screen"},
    {13, 18, "and then quickly remove it; leaving the under-"},
    {14, 18, "lying  information as it was.  Here is  a good"},
    {15, 18, "example . . ."},
}};

struct CentredLine {
  int16_t row;
  std::string_view text;
};

constexpr std::array<CentredLine, 4> kTheTwoCalls{{
    {11, "The commmand required to accomplish a screen"},
    {12, "save is: CALL SAVESCRN(SCRN%(0))"},
    {13, "To restore the screen just call RESTSCRN with"},
    {14, "the same parameters."},
}};

void explanation() {
  note_window();
  text_lines(kExplanation);
  // Saved once the text is complete and before any window covers it, so restoring it brings back
  // the whole note.
  SAVESCRN(FIRSTSAVE);
  DELAY(5);
}

void three_levels() {
  MAKEWINDOW(3, 5, 15, 45, FNATTR(0, 2), 4, 1, 1);
  CURSORTO(9, 10);
  SETCOLOR(0, 2);
  PRINTTEXT("This is the first level ...");
  NEWLINE();
  DELAY(2);
  // Taken after this level's text and before the next window, so the image holds the first level
  // complete. The third level needs no save, since nothing is laid over it.
  SAVESCRN(SECONDSAVE);

  MAKEWINDOW(6, 29, 17, 50, FNATTR(15, 4), 4, 1, 1);
  CURSORTO(12, 40);
  SETCOLOR(15, 4);
  PRINTTEXT("This is the second level ...");
  NEWLINE();
  DELAY(2);
  SAVESCRN(THIRDSAVE);

  MAKEWINDOW(9, 22, 15, 35, FNATTR(12, 3), 4, 1, 1);
  CURSORTO(16, 24);
  // On black, not on the window's cyan.
  SETCOLOR(12, 0);
  PRINTTEXT("This is the third level ...");
  NEWLINE();
  DELAY(2);
  // The trailing blanks cover the longer line before it.
  text_line({16, 24, "Now to go back ...           "});
  DELAY(1);
}

void going_back() {
  // Removes the third window: this image was taken just before it was drawn and shows the first
  // two.
  RESTSCRN(THIRDSAVE);
  DELAY(1);
  RESTSCRN(SECONDSAVE);
  DELAY(1);
  RESTSCRN(FIRSTSAVE);
  DELAY(2);
}

void the_two_calls() {
  // Lies exactly where the restored note window is, and so replaces its explanation text.
  MAKEWINDOW(9, 16, 8, 52, FNATTR(0, 7), 2, 0, 0);
  SETCOLOR(0, 7);
  for (const CentredLine& line : kTheTwoCalls) QPRINTC(line.row, 16, 68, line.text, FNATTR(0, 7));
  DELAY(6);
}

}  // namespace

void save_restore_demo() {
  explanation();
  three_levels();
  going_back();
  the_two_calls();
}

}  // namespace vitrine::demo
