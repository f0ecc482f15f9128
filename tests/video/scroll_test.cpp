// SCROLL: rows moved through the video BIOS.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

class Scroll : public ::testing::Test {
 protected:
  // Rows 1-25 carry their row number as letters "A".."Y" in columns 1-80.
  void SetUp() override {
    // Letter and attribute both give the row a cell started in, so after a scroll they show where
    // it came from.
    for (int row = 1; row <= 25; ++row) QFILL(static_cast<int16_t>(row), 1, 1, 80, 'A' + row - 1, row);
  }
  VirtualPC pc;
};

TEST_F(Scroll, UpMovesRowsAndBlanksTheBottomInTheTopLeftAttribute) {
  // The arguments are top, left, bottom, right, the number of lines, and 6 for up or 7 for down.
  SCROLL(5, 10, 10, 20, 1, 6);
  for (int row = 5; row <= 9; ++row) {
    SCOPED_TRACE(row);
    // Row 5 now shows 'A' + 5 = 'F' with attribute 6, the former row 6.
    EXPECT_EQ(pc.text_at(row, 10, 11), std::string(11, static_cast<char>('A' + row)));
    EXPECT_EQ(pc.attr_at(row, 10), row + 1);
  }
  EXPECT_EQ(pc.text_at(10, 10, 11), std::string(11, ' '));
  // 5 is the attribute the top left cell had before the rows moved.
  EXPECT_TRUE(test::all_attr(pc, 10, 10, 1, 11, 5));
  // Columns outside the rectangle do not move.
  EXPECT_EQ(pc.char_at(5, 9), 'E');
  EXPECT_EQ(pc.char_at(5, 21), 'E');
  EXPECT_EQ(pc.cursor(), (Cursor{5, 10}));
  EXPECT_EQ(pc.counters().retrace_waits, 25u * 80u);  // only the fills of SetUp waited
}

TEST_F(Scroll, DownMovesRowsAndBlanksTheTop) {
  SCROLL(5, 1, 10, 80, 2, 7);
  EXPECT_EQ(pc.row_text(5), std::string(80, ' '));
  EXPECT_EQ(pc.row_text(6), std::string(80, ' '));
  // Down by two, row 7 gets the 'E' of row 5 and row 10 the 'H' of row 8. Row 11 lies below the
  // rectangle and keeps its 'K'.
  EXPECT_EQ(pc.row_text(7), std::string(80, 'E'));
  EXPECT_EQ(pc.row_text(10), std::string(80, 'H'));
  EXPECT_EQ(pc.row_text(11), std::string(80, 'K'));
}

TEST_F(Scroll, ZeroLinesBlanksTheRectangle) {
  pc.reset_counters();
  SCROLL(2, 3, 4, 6, 0, 6);
  EXPECT_EQ(test::glyph_rows(pc, 1, 2, 5, 6), (test::Rows{"AAAAAA", "B    B", "C    C", "D    D", "EEEEEE"}));
  EXPECT_TRUE(test::all_attr(pc, 2, 3, 3, 4, 2));
  // The four calls include one that sets the cursor (02h) and one that reads the cell under it
  // (08h), which supplies the blanking attribute.
  EXPECT_EQ(pc.counters().total_bios_calls(), 4u);
  EXPECT_EQ(pc.counters().bios_calls[0x02], 1u);
  EXPECT_EQ(pc.counters().bios_calls[0x08], 1u);
  EXPECT_EQ(pc.counters().retrace_waits, 0u);
}

TEST_F(Scroll, CornersOffTheScreenStayInsideVideoMemory) {
  SCROLL(20, 70, 200, 200, 1, 6);
  // The corner is cut to row 25, column 80, which leaves 11 columns from 70 on.
  EXPECT_EQ(pc.text_at(20, 70, 11), std::string(11, 'U'));
  EXPECT_EQ(pc.text_at(25, 70, 11), std::string(11, ' '));
  // Byte 4000 is the first one past the 2000 visible cells.
  EXPECT_EQ(pc.byte(4000), ' ');
}

}  // namespace
}  // namespace vitrine
