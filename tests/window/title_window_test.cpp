// TITLEWINDOW: six places on the last window's frame.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

// The window covers rows 2 to 11 and columns 5 to 74. Left titles start two columns in, at 7;
// right ones end two columns before the edge, at 72, so 14 characters start at 59; centred ones
// start at (5 + 74) / 2 - 7 = 32.
TEST(TitleWindow, SixPlacesOnTheFrame) {
  const struct {
    int16_t loc;
    int row, first_col;
  } cases[] = {{1, 2, 7}, {2, 2, 32}, {3, 2, 59}, {4, 11, 7}, {5, 11, 32}, {6, 11, 59}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loc);
    VirtualPC pc;
    MAKEWINDOW(2, 5, 10, 70, 95, 2, 1, 0);
    const std::string title = "[ Location " + std::to_string(c.loc) + " ]";
    ASSERT_EQ(title.size(), 14u);
    TITLEWINDOW(c.loc, title);
    EXPECT_EQ(pc.text_at(c.row, c.first_col, 14), title);
    // 205 is the double horizontal line of code page 437.
    EXPECT_EQ(pc.char_at(c.row, c.first_col - 1), 205);  // frame on both sides
    EXPECT_EQ(pc.char_at(c.row, c.first_col + 14), 205);
    EXPECT_TRUE(test::all_attr(pc, c.row, c.first_col, 1, 14, 95));
  }
}

TEST(TitleWindow, TitlesAccumulate) {
  VirtualPC pc;
  MAKEWINDOW(2, 5, 10, 70, 95, 2, 1, 0);
  for (int16_t loc = 1; loc <= 6; ++loc) TITLEWINDOW(loc, "[ Location " + std::to_string(loc) + " ]");
  // Each title replaces only the frame cells it covers, so the earlier ones stay.
  EXPECT_EQ(test::glyphs(pc, 2, 5, 70), "╔═[ Location 1 ]═══════════[ Location 2 ]═════════════[ Location 3 ]═╗");
  EXPECT_EQ(test::glyphs(pc, 11, 5, 70), "╚═[ Location 4 ]═══════════[ Location 5 ]═════════════[ Location 6 ]═╝");
}

TEST(TitleWindow, CentredTitleOnAnEvenWidth) {
  VirtualPC pc;
  MAKEWINDOW(3, 10, 5, 60, 31, 1, 0, 0);
  TITLEWINDOW(2, "[ fifteen chr ]");
  EXPECT_EQ(pc.text_at(3, 32, 15), "[ fifteen chr ]");  // (10 + 69) / 2 - 7
  EXPECT_EQ(pc.char_at(3, 31), 196);
  // The title covers columns 32 to 46, so 47 is the first frame cell after it, 196 being the
  // single horizontal line.
  EXPECT_EQ(pc.char_at(3, 47), 196);
}

TEST(TitleWindow, OtherLocationsAndEmptyTitlesWriteNothing) {
  VirtualPC pc;
  MAKEWINDOW(5, 5, 6, 30, 31, 2, 0, 0);
  // Drawing the window wrote to memory too, so counting starts after it.
  pc.reset_counters();
  for (const int16_t loc : {0, 7, -1, 32767}) TITLEWINDOW(loc, "[ X ]");
  for (int16_t loc = 1; loc <= 6; ++loc) TITLEWINDOW(loc, "");
  EXPECT_EQ(pc.counters().memory_writes, 0u);
}

TEST(TitleWindow, GoesOnTheLastWindowMade) {
  VirtualPC pc;
  MAKEWINDOW(2, 2, 5, 20, 31, 2, 0, 0);
  MAKEWINDOW(10, 30, 5, 20, 47, 1, 0, 0);
  TITLEWINDOW(1, "[ T ]");
  EXPECT_EQ(pc.text_at(10, 32, 5), "[ T ]");
  EXPECT_EQ(pc.attr_at(10, 32), 47);
  // Column 4 of row 2 is on the first window's top edge, which must still be whole.
  EXPECT_EQ(pc.char_at(2, 4), 205);
}

TEST(TitleWindow, FramelessWindowGetsItsTitleAmongBlanks) {
  VirtualPC pc;
  MAKEWINDOW(3, 3, 7, 30, 31, 0, 0, 0);
  TITLEWINDOW(2, "[ Border - 0 ]");
  // The centre is (3 + 32) / 2 = 17, and 17 - 7 = 10 leaves seven blanks before the title.
  EXPECT_EQ(pc.text_at(3, 3, 30), "       [ Border - 0 ]         ");
  EXPECT_TRUE(test::all_attr(pc, 3, 3, 1, 30, 31));
}

}  // namespace
}  // namespace vitrine
