/*
 * Plays the opening: windows are laid over the backdrop one after another, each with its text and
 * a pause, and the last text is then cycled through the colours. Text goes out in the colour that
 * SETCOLOR set last, so each change of window colour needs its own call before the lines are
 * printed.
 */
#include <array>

#include "demo/credits.hpp"
#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/window/make_window.hpp"

namespace vitrine::demo {
namespace {

constexpr std::array<TextLine, 4> kTitle{{
    {9, 26, "      V I T R I N E"},
    {10, 26, "           3.0"},
    {12, 26, " Windowing Routines for the"},
    {13, 26, "ISO C++ Programming Language"},
}};

constexpr std::array<TextLine, 4> kCredits{{
    {18, 57, "By:"},
    {20, 57, kCreditName},
    {21, 57, kCreditStreet},
    {22, 57, kCreditTown},
}};

constexpr std::array<TextLine, 5> kIncluding{{
    {7, 35, "Including ..."},
    {9, 30, "*** Window Tools ***"},
    {11, 28, "A collection of routines"},
    {12, 28, "for integration into your"},
    {13, 28, "own programs."},
}};

constexpr std::array<TextLine, 4> kStandBy{{
    {7, 28, " * * * * * * * * * * * * * "},
    {9, 28, "Stand by for a guided tour"},
    {11, 28, "through the many facets of"},
    {13, 28, "this exciting program."},
}};

// The centre window, drawn twice: the second time blanks "Presenting...".
void centre_window() { MAKEWINDOW(8, 20, 7, 40, FNATTR(0, 7), 2, 1, 0); }

}  // namespace

// Raises every foreground step by step to 15. Because fore ascends, a cell changed in one round
// matches again in the next: black on grey (0, 7) becomes (1, 7), then (2, 7), up to (15, 7). The
// loop stops at 14, as fore + 1 is then the highest colour.
void colour_cascade() {
  for (int16_t fore = 0; fore <= 14; ++fore) {
    for (int16_t back = 0; back <= 7; ++back) RECOLOR(FNATTR(fore, back), FNATTR(static_cast<int16_t>(fore + 1), back));
  }
}

void opening() {
  backdrop();
  centre_window();
  SETCOLOR(0, 7);
  CURSORTO(11, 35);
  PRINTTEXT("Presenting...");
  DELAY(4);

  centre_window();
  text_lines(kTitle);
  DELAY(3);

  MAKEWINDOW(17, 55, 7, 24, FNATTR(0, 6), 1, 1, 0);
  SETCOLOR(0, 6);
  text_lines(kCredits);
  DELAY(4);

  MAKEWINDOW(6, 25, 10, 32, FNATTR(7, 1), 2, 1, 1);
  SETCOLOR(15, 1);
  text_lines(kIncluding);
  DELAY(4);

  // Drawn again without its shadow, so the old shadow stays.
  MAKEWINDOW(6, 25, 10, 32, FNATTR(7, 1), 2, 0, 0);
  text_lines(kStandBy);
  // Changes only the text, as the window itself was drawn in 7 on 1. At 13, the text joins the
  // cascade in its last two rounds, going to 14 and back to 15.
  RECOLOR(FNATTR(15, 1), FNATTR(13, 1));
  colour_cascade();
  DELAY(4);
}

}  // namespace vitrine::demo
