// MAKEWINDOW: the record, zoom steps and shadows.

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using test::all_attr;
using test::page;

// Each call of `next` fills `r` with the next rectangle, and false ends the list, so the final
// entry is the last step drawn.
std::vector<ZoomRect> steps_of(int row, int col, int rows, int cols) {
  std::vector<ZoomRect> out;
  ZoomSteps steps(row, col, rows, cols);
  for (ZoomRect r; steps.next(r);) out.push_back(r);
  return out;
}

// What FRAMEWINDOW costs in cells for a rectangle.
uint64_t cells(const ZoomRect& r) { return r.rows > 2 && r.cols > 2 ? uint64_t(r.rows) * uint64_t(r.cols) : 0; }

// Height grows by two rows a step while the sides move out until they meet the window's own. In
// the first case the width goes 8, 16, 24, 32 and then stays, as the height still has to reach 10.
// An even height starts from 2 rows and an odd one from 3, and each table ends with the full
// window.
TEST(Zoom, StepTables) {
  const struct {
    const char* name;
    int row, col, rows, cols;
    std::vector<ZoomRect> steps;
  } cases[] = {
      {"10 x 32, the first step too flat to draw",
       6,
       25,
       10,
       32,
       {{10, 37, 2, 8}, {9, 33, 4, 16}, {8, 29, 6, 24}, {7, 25, 8, 32}, {6, 25, 10, 32}}},
      {"15 x 60, hstep lowered to 4, the sides clamped in the last step",
       2,
       2,
       15,
       60,
       {{8, 28, 3, 8},
        {7, 24, 5, 16},
        {6, 20, 7, 24},
        {5, 16, 9, 32},
        {4, 12, 11, 40},
        {3, 8, 13, 48},
        {2, 4, 15, 56},
        {2, 2, 15, 60}}},
      {"3 x 3 in one step", 5, 5, 3, 3, {{5, 5, 3, 3}}},
      {"20 x 5, hstep 1: the sides are done after two steps",
       1,
       1,
       20,
       5,
       {{10, 2, 2, 3},
        {9, 1, 4, 5},
        {8, 1, 6, 5},
        {7, 1, 8, 5},
        {6, 1, 10, 5},
        {5, 1, 12, 5},
        {4, 1, 14, 5},
        {3, 1, 16, 5},
        {2, 1, 18, 5},
        {1, 1, 20, 5}}},
      {"1 x 1", 4, 4, 1, 1, {{4, 4, 1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(steps_of(c.row, c.col, c.rows, c.cols), c.steps);
  }
}

// Steps are drawn over each other and every one is paid for in full. For 15 x 60 they cost 24 + 80
// + 168 + 288 + 440 + 624 + 840 + 900 = 3364 cells, and the shadow's 88 make 3452 waits.
TEST(MakeWindow, ZoomDrawsEveryStepInFullAndEndsLikeAWindowDrawnAtOnce) {
  for (const int16_t border : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(border);
    VirtualPC at_once;
    MAKEWINDOW(2, 2, 15, 60, 31, border, 2, 0);
    const auto expected = page(at_once);

    VirtualPC zoomed;
    zoomed.reset_counters();
    MAKEWINDOW(2, 2, 15, 60, 31, border, 2, 1);
    EXPECT_EQ(page(zoomed), expected);
    // The side strip starts one row below the window's top, hence 14 rows of 2, and the bottom
    // strip is as wide as the window.
    uint64_t waits = 14 * 2 + 60;  // the shadow
    for (const ZoomRect& r : steps_of(2, 2, 15, 60)) waits += cells(r);
    EXPECT_EQ(zoomed.counters().retrace_waits, waits);
  }
}

TEST(MakeWindow, ZoomValuesOtherThanOneDrawAtOnce) {
  for (const int16_t zoom : {0, 2, -1}) {
    SCOPED_TRACE(zoom);
    VirtualPC pc;
    MAKEWINDOW(6, 25, 10, 32, 23, 2, 0, zoom);
    // 10 * 32 = 320 is the body drawn once. Zooming would cost 64 + 144 + 256 more for the steps
    // before it.
    EXPECT_EQ(pc.counters().retrace_waits, 320u);
  }
}

// The shadow is shifted two columns to its side and one row down. At column 5 on the left both
// strips start at 5 - 2 = 3; at column 40 on the right the side strip starts at 40 + 30 = 70 and
// the bottom one at 40 + 2 = 42.
TEST(MakeWindow, ShadowFootprints) {
  const struct {
    const char* name;
    int16_t col, shadow;
    int side_col, bottom_col;
  } cases[] = {
      {"left", 5, 1, 3, 3},
      {"right", 40, 2, 70, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualPC pc;
    // Neither 'x' nor attribute 112 occurs in a shadow, so a cell the shadow missed is told from
    // one it covered.
    QFILL(1, 1, 25, 80, 'x', 112);
    MAKEWINDOW(5, c.col, 10, 30, 31, 2, c.shadow, 0);
    EXPECT_TRUE(all_attr(pc, 6, c.side_col, 9, 2, 0));
    EXPECT_EQ(pc.text_at(6, c.side_col, 2), "  ");
    EXPECT_EQ(pc.text_at(14, c.side_col, 2), "  ");
    EXPECT_TRUE(all_attr(pc, 15, c.bottom_col, 1, 30, 0));
    EXPECT_EQ(pc.text_at(15, c.bottom_col, 30), std::string(30, ' '));
    // The shadow ends where the footprint ends.
    EXPECT_EQ(pc.attr_at(5, c.side_col), 112);
    EXPECT_EQ(pc.attr_at(16, c.bottom_col), 112);
    EXPECT_EQ(pc.attr_at(15, c.bottom_col - 1), 112);
    EXPECT_EQ(pc.attr_at(15, c.bottom_col + 30), 112);
  }
}

TEST(MakeWindow, NoShadowForOtherValues) {
  for (const int16_t shadow : {0, 3, -2}) {
    SCOPED_TRACE(shadow);
    VirtualPC pc;
    MAKEWINDOW(5, 5, 10, 30, 31, 2, shadow, 0);
    // 10 * 30 cells of body and not one of shadow.
    EXPECT_EQ(pc.counters().retrace_waits, 300u);
  }
}

TEST(MakeWindow, TheShadowComesAfterTheLastZoomStep) {
  VirtualPC pc;
  pc.record_stretches();
  MAKEWINDOW(6, 25, 10, 32, 23, 2, 1, 1);
  const auto& s = pc.counters().stretch_waits;
  // The last three stretches: the full window's bottom interior row, then
  // the side strip's nine rows of 2, then the bottom strip.
  ASSERT_GE(s.size(), 11u);
  // The size check above keeps `s.end() - 11` inside the list. The interior row is 32 - 2 = 30
  // wide, while the bottom strip has the full 32.
  EXPECT_EQ(std::vector<uint64_t>(s.end() - 11, s.end()), (std::vector<uint64_t>{30, 2, 2, 2, 2, 2, 2, 2, 2, 2, 32}));
}

// The W variables describe the last call, whatever it drew, and TITLEWINDOW places its titles on
// that window.
TEST(MakeWindow, RecordsTheWindowOnEveryCall) {
  VirtualPC pc;
  MAKEWINDOW(9, 16, 8, 52, 112, 2, 0, 0);
  MAKEWINDOW(3, 4, 2, 40, 31, 1, 1, 1);  // draws no body, but is recorded
  EXPECT_EQ(WROW, 3);
  EXPECT_EQ(WCOL, 4);
  EXPECT_EQ(WROWS, 2);
  EXPECT_EQ(WCOLS, 40);
  EXPECT_EQ(WATTR, 31);
}

TEST(MakeWindow, TwoRowWindowStillCastsItsShadow) {
  VirtualPC pc;
  QFILL(1, 1, 25, 80, 'x', 112);
  MAKEWINDOW(5, 10, 2, 40, 31, 2, 1, 0);
  EXPECT_EQ(pc.char_at(5, 10), 'x');  // no body
  EXPECT_TRUE(all_attr(pc, 6, 8, 1, 2, 0));
  EXPECT_TRUE(all_attr(pc, 7, 8, 1, 40, 0));
  // The counters were not reset, so the 25 * 80 = 2000 cells of QFILL are included. The shadow
  // adds one side row of 2 and a bottom row of 40.
  EXPECT_EQ(pc.counters().retrace_waits, 2000u + 2 + 40);
}

// The zoomed call is compared with the plain one instead of a fixed picture, so whatever shadow
// such sizes cast has to agree as well.
TEST(MakeWindow, ZoomWithoutRowsOrColumnsDrawsAsAtOnce) {
  // The step width divides by ROWS, and a negative height never closes.
  for (const auto& [rows, cols] : {std::pair{0, 30}, std::pair{-2, 30}, std::pair{10, 0}, std::pair{-32768, -1}}) {
    SCOPED_TRACE(::testing::Message() << rows << " x " << cols);
    VirtualPC at_once;
    MAKEWINDOW(5, 10, static_cast<int16_t>(rows), static_cast<int16_t>(cols), 31, 2, 1, 0);
    VirtualPC zoomed;
    MAKEWINDOW(5, 10, static_cast<int16_t>(rows), static_cast<int16_t>(cols), 31, 2, 1, 1);
    EXPECT_EQ(page(zoomed), page(at_once));
    EXPECT_EQ(WROWS, rows);
  }
}

}  // namespace
}  // namespace vitrine
