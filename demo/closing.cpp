/*
 * Ends the demonstration with two screens: a message over the backdrop's windows, held by DELAY,
 * then a title window on a cleared screen. The second stays on display, since closing() returns
 * without clearing it.
 */
#include <array>

#include "demo/credits.hpp"
#include "demo/scenery.hpp"
#include "demo/shows.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"

namespace vitrine::demo {
namespace {

constexpr std::array<TextLine, 3> kMessageRest{{
    {11, 18, "give you all you  need to create some power-"},
    {12, 18, "ful 'toolbox' modules to integrate into your"},
    {13, 18, "programs."},
}};

// Centres within the title window: 16 is its left column, 68 that column plus the width of 52.
void title_text(int16_t row, std::string_view text) { QPRINTC(row, 16, 68, text, FNATTR(0, 7)); }

}  // namespace

void closing() {
  backdrop();
  MAKEWINDOW(9, 16, 8, 52, FNATTR(0, 7), 2, 1, 0);
  CURSORTO(10, 18);
  SETCOLOR(0, 7);
  PRINTTEXT("The basic routines in the  VITRINE  package");
  NEWLINE();
  text_lines(kMessageRest);
  DELAY(10);

  clear_screen(FNATTR(7, 1));
  MAKEWINDOW(9, 16, 8, 52, FNATTR(0, 7), 2, 0, 0);
  title_text(11, "V I T R I N E");
  title_text(13, "     3.0     ");
  title_text(15, kClosingCredit);
  // Turns the border black; backdrop() had set it to 1.
  PORTOUT(kColourSelectPort, 0);
}

}  // namespace vitrine::demo
