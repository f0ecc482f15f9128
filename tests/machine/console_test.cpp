// Console services: running text at the cursor in the console colour.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

TEST(Console, PrintTextWritesAtTheCursorInTheConsoleColour) {
  VirtualPC pc;
  SETCOLOR(0, 7);
  // The text is 13 characters long, so it fills columns 35 to 47 and leaves the cursor on column
  // 48. Its attribute is 7 * 16 + 0 = 112.
  CURSORTO(11, 35);
  PRINTTEXT("Presenting...");
  EXPECT_EQ(pc.text_at(11, 35, 13), "Presenting...");
  EXPECT_TRUE(test::all_attr(pc, 11, 35, 1, 13, 112));
  EXPECT_EQ(pc.cursor(), (Cursor{11, 48}));
  NEWLINE();
  EXPECT_EQ(pc.cursor(), (Cursor{12, 1}));
}

TEST(Console, SetColorAttributes) {
  // The attribute is background * 16 + foreground, with the background cut to three bits: 15 on 9
  // comes out as 15 on 1, or 31. A foreground of 16 or more sets the blink bit, so 31 on 1 gives
  // 128 + 16 + 15 = 159.
  const struct {
    int16_t fore, back;
    uint8_t attr;
  } cases[] = {{0, 7, 112}, {15, 1, 31}, {12, 0, 12}, {0, 6, 96}, {16, 0, 128}, {31, 1, 159}, {15, 9, 31}};
  VirtualPC pc;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fore << ", " << c.back);
    SETCOLOR(c.fore, c.back);
    EXPECT_EQ(pc.console_color(), c.attr);
  }
}

TEST(Console, TextPastColumn80WrapsAndRow25Scrolls) {
  VirtualPC pc;
  CURSORTO(25, 79);
  PRINTTEXT("top");
  CURSORTO(1, 1);
  // Written after "top" has scrolled the screen, so only the scroll caused by "abc" can push it
  // off row 1.
  PRINTTEXT("gone");
  CURSORTO(25, 79);
  PRINTTEXT("abc");  // "ab" at the end of row 25, then the screen scrolls
  EXPECT_EQ(pc.text_at(24, 79, 2), "ab");
  EXPECT_EQ(pc.char_at(25, 1), 'c');
  EXPECT_EQ(pc.cursor(), (Cursor{25, 2}));
  EXPECT_EQ(pc.text_at(1, 1, 4), "    ");
}

TEST(Console, CursorToHoldsValuesToTheScreen) {
  VirtualPC pc;
  CURSORTO(0, 0);
  EXPECT_EQ(pc.cursor(), (Cursor{1, 1}));
  CURSORTO(30000, -5);
  EXPECT_EQ(pc.cursor(), (Cursor{25, 1}));
}

TEST(Console, DirectVideoLeavesCursorAndColourAlone) {
  VirtualPC pc;
  SETCOLOR(14, 1);
  CURSORTO(7, 9);
  QPRINT(1, 1, "text", 112);
  QPRINTC(2, 1, 80, "text", 112);
  QFILL(3, 1, 2, 80, 'x', 31);
  QATTR(3, 1, 1, 80, 79);
  RECOLOR(79, 80);
  MAKEWINDOW(5, 5, 10, 30, 23, 2, 1, 1);
  TITLEWINDOW(2, "[ T ]");
  ScreenImage image;
  SAVESCRN(image);
  RESTSCRN(image);
  EXPECT_EQ(pc.cursor(), (Cursor{7, 9}));
  // Still 1 * 16 + 14 from SETCOLOR, though the calls above carried attributes of their own.
  EXPECT_EQ(pc.console_color(), 30);
}

}  // namespace
}  // namespace vitrine
