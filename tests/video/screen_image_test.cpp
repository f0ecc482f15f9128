// SAVESCRN and RESTSCRN.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using test::page;

TEST(ScreenImage, ElementsAreCellsRowByRow) {
  VirtualPC pc;
  pc.record_stretches();
  QPRINT(1, 1, "a", 0x1F);
  QPRINT(2, 1, "b", 0x2E);
  QPRINT(25, 80, "z", 0x4F);
  ScreenImage image{};
  pc.reset_counters();
  SAVESCRN(image);
  // An element is the character plus 256 times the attribute. Row 2 starts at element 80, and row
  // 25, column 80 is the last, 1999.
  EXPECT_EQ(image[0], 'a' + 256 * 0x1F);
  EXPECT_EQ(image[80], 'b' + 256 * 0x2E);
  EXPECT_EQ(image[1999], 'z' + 256 * 0x4F);
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{2000}));
}

TEST(ScreenImage, BlinkingAttributesSurviveTheSignedWords) {
  VirtualPC pc;
  QFILL(1, 1, 25, 80, 219, 0x9F);
  ScreenImage image{};
  SAVESCRN(image);
  // Character 219 with attribute 0x9F is 40,923, which a signed 16-bit word holds as -24,613. The
  // restore must give back the same two bytes.
  EXPECT_LT(image[0], 0);
  QFILL(1, 1, 25, 80, 32, 7);
  RESTSCRN(image);
  EXPECT_EQ(pc.char_at(13, 40), 219);
  EXPECT_EQ(pc.attr_at(13, 40), 0x9F);
}

TEST(ScreenImage, ThreeNestedSavesComeBackInReverseOrder) {
  VirtualPC pc;
  QFILL(1, 1, 25, 80, 32, 31);
  MAKEWINDOW(9, 16, 8, 52, 112, 2, 0, 0);
  ScreenImage a, b, c;
  SAVESCRN(a);
  const auto screen_a = page(pc);
  MAKEWINDOW(3, 5, 15, 45, 32, 4, 1, 1);
  SAVESCRN(b);
  const auto screen_b = page(pc);
  MAKEWINDOW(6, 29, 17, 50, 79, 4, 1, 1);
  SAVESCRN(c);
  const auto screen_c = page(pc);
  // This window is never saved, so restoring c has to remove it together with its text.
  MAKEWINDOW(9, 22, 15, 35, 60, 4, 1, 1);
  SETCOLOR(12, 0);
  // The text has 27 characters, so the cursor moves from column 24 to 51 and is still expected
  // there after four restores.
  CURSORTO(16, 24);
  PRINTTEXT("This is the third level ...");

  RESTSCRN(c);
  EXPECT_EQ(page(pc), screen_c);
  RESTSCRN(b);
  EXPECT_EQ(page(pc), screen_b);
  RESTSCRN(a);
  EXPECT_EQ(page(pc), screen_a);
  RESTSCRN(c);  // an image can be restored again
  EXPECT_EQ(page(pc), screen_c);
  // Cursor and colour are not part of an image.
  EXPECT_EQ(pc.cursor(), (Cursor{16, 51}));
  EXPECT_EQ(pc.console_color(), 12);
}

TEST(ScreenImage, SavedOnOneAdapterRestoresOnTheOther) {
  ScreenImage image{};
  {
    // The first PC ends with the scope, before the second is made, so the image alone carries the
    // screen across.
    VirtualPC mda(kMda);
    QPRINT(1, 1, "mono", 0x70);
    SAVESCRN(image);
  }
  VirtualPC vga;
  RESTSCRN(image);
  EXPECT_EQ(vga.text_at(1, 1, 4), "mono");
  EXPECT_EQ(vga.attr_at(1, 1), 0x70);
}

}  // namespace
}  // namespace vitrine
