/*
 * Holds the drawing steps that the shows share: printing positioned lines in the current colour,
 * clearing the screen and setting up two standard scenes. Both scenes set the border colour to 1
 * and leave it so; callers change it themselves.
 */
#include "demo/scenery.hpp"

#include "vitrine/machine/console.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/window/make_window.hpp"

namespace vitrine::demo {

void text_line(const TextLine& line) {
  CURSORTO(line.row, line.col);
  PRINTTEXT(line.text);
  NEWLINE();
}

void text_lines(std::span<const TextLine> lines) {
  for (const TextLine& line : lines) text_line(line);
}

// Fills all 25 rows and 80 columns with blanks, character 32, in the given attribute.
void clear_screen(int16_t attr) { QFILL(1, 1, 25, 80, 32, attr); }

void note_window() {
  PORTOUT(kColourSelectPort, 1);
  clear_screen(FNATTR(15, 1));
  // Sets the colour for the text_lines() call that callers make next, to match the window.
  SETCOLOR(0, 7);
  MAKEWINDOW(9, 16, 8, 52, FNATTR(0, 7), 2, 0, 0);
}

void backdrop() {
  PORTOUT(kColourSelectPort, 1);
  clear_screen(FNATTR(7, 1));
  MAKEWINDOW(4, 15, 10, 30, FNATTR(4, 3), 4, 1, 0);
  MAKEWINDOW(3, 36, 13, 40, FNATTR(15, 2), 3, 1, 0);
  MAKEWINDOW(9, 10, 13, 40, FNATTR(0, 5), 2, 1, 0);
  MAKEWINDOW(12, 42, 11, 36, FNATTR(3, 4), 1, 1, 0);
}

}  // namespace vitrine::demo
