// FRAMEWINDOW: the four border styles and the frameless window.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using test::glyph_rows;
using test::Rows;

// Three by three is the smallest frame drawn, with one interior cell. The area compared starts one
// cell above and to the left, which shows that nothing spills over the edges.
TEST(FrameWindow, ThreeByThreeSingleFrame) {
  VirtualPC pc;
  FRAMEWINDOW(2, 5, 3, 3, 31, 1);
  EXPECT_EQ(glyph_rows(pc, 1, 4, 5, 5), (Rows{"     ", " ┌─┐ ", " │ │ ", " └─┘ ", "     "}));
  EXPECT_TRUE(test::all_attr(pc, 2, 5, 3, 3, 31));
  EXPECT_EQ(pc.attr_at(1, 5), 7);
  EXPECT_EQ(pc.attr_at(3, 8), 7);
}

// Border values outside 1 to 4 still draw the window, with blanks where the frame would be.
TEST(FrameWindow, EachStyle) {
  const struct {
    int16_t border;
    Rows rows;
  } cases[] = {
      {1, {"┌──┐", "│  │", "└──┘"}},  {2, {"╔══╗", "║  ║", "╚══╝"}}, {3, {"╓──╖", "║  ║", "╙──╜"}},
      {4, {"╒══╕", "│  │", "╘══╛"}},  {0, {"    ", "    ", "    "}}, {5, {"    ", "    ", "    "}},
      {-1, {"    ", "    ", "    "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.border);
    VirtualPC pc;
    // On a page full of 'x', blanks can only come from FRAMEWINDOW, and a cell drawn outside the
    // window would show as a lost 'x'.
    QFILL(1, 1, 25, 80, 'x', 7);
    FRAMEWINDOW(10, 10, 3, 4, 47, c.border);
    EXPECT_EQ(glyph_rows(pc, 10, 10, 3, 4), c.rows);
    EXPECT_TRUE(test::all_attr(pc, 10, 10, 3, 4, 47));  // edge rows included
    EXPECT_EQ(pc.char_at(10, 9), 'x');
    EXPECT_EQ(pc.char_at(13, 10), 'x');
  }
}

TEST(FrameWindow, DrawsCornersAndEdgesInOrderThenTheInterior) {
  VirtualPC pc;
  pc.record_stretches();
  pc.reset_counters();
  FRAMEWINDOW(3, 3, 5, 6, 7, 2);
  // Top-left, top edge, top-right, left edge (3 rows), right edge (3 rows),
  // bottom-left, bottom edge, bottom-right, interior (3 rows of 4).
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 4, 1, 4, 4, 4}));
  // Eight frame pieces and the interior make nine calls, against fifteen stretches above: a piece
  // asks the BIOS once but opens a new stretch for each of its rows.
  EXPECT_EQ(pc.counters().bios_calls[0x0F], 9u);
}

// With two rows or columns no interior is left, so the whole window is skipped, frame included.
// Border 0 is tried as well, because a blank window must follow the same rule.
TEST(FrameWindow, TwoRowsOrColumnsDrawNothing) {
  for (const auto& [rows, cols] : {std::pair{2, 40}, std::pair{10, 2}, std::pair{1, 1}, std::pair{-4, 10}}) {
    SCOPED_TRACE(::testing::Message() << rows << " x " << cols);
    VirtualPC pc;
    pc.reset_counters();
    FRAMEWINDOW(5, 5, static_cast<int16_t>(rows), static_cast<int16_t>(cols), 31, 0);
    FRAMEWINDOW(5, 5, static_cast<int16_t>(rows), static_cast<int16_t>(cols), 31, 2);
    EXPECT_EQ(pc.counters().memory_writes, 0u);
  }
}

// Six rows by twenty columns leave an interior of rows 6 to 9 and columns 11 to 28, which is 18
// wide.
TEST(FrameWindow, OverwritesWhatWasInside) {
  VirtualPC pc;
  QFILL(1, 1, 25, 80, 'o', 0x4E);
  FRAMEWINDOW(5, 10, 6, 20, 112, 1);
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(pc.text_at(row, 11, 18), std::string(18, ' '));
  EXPECT_TRUE(test::all_attr(pc, 5, 10, 6, 20, 112));
}

}  // namespace
}  // namespace vitrine
