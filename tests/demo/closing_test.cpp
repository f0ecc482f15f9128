/*
 * Plays the demo once with Esc as its only key, then checks the closing sequence from the
 * snapshots of that run. The suite's set-up builds one Tour, which the tests share and only read,
 * so their order does not matter. The snapshot after the key shows the closing message, the last
 * one shows the screen at exit, and the very first supplies the opening backdrop for comparison.
 */
#include <gtest/gtest.h>

#include "tests/demo/tour.hpp"

namespace vitrine::demo_test {
namespace {

// The tour is built before the first test of the suite and deleted after the last, so the demo is
// not replayed for each test.
class Closing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tour_ = new Tour(play("esc")); }
  static void TearDownTestSuite() { delete tour_; }
  static Tour* tour_;
};
// A static member needs this definition outside the class. It stays null until SetUpTestSuite
// runs.
Tour* Closing::tour_ = nullptr;

// After Esc the program waits once, for the delay, and then exits without asking for another key.
TEST_F(Closing, MessageThenTheFinalScreen) {
  EXPECT_EQ(tour_->result.end, headless::RunEnd::kEnded);
  EXPECT_EQ(tour_->reasons(0), (std::vector<std::string>{"delay:10", "exit"}));
}

TEST_F(Closing, Message) {
  const Snapshot s = tour_->after_key(0).at(0);
  EXPECT_EQ(glyph_rows(s, 9, 16, 8, 52), (Rows{
                                             "╔══════════════════════════════════════════════════╗",
                                             "║ The basic routines in the  VITRINE  package      ║",
                                             "║ give you all you  need to create some power-     ║",
                                             "║ ful 'toolbox' modules to integrate into your     ║",
                                             "║ programs.                                        ║",
                                             "║                                                  ║",
                                             "║                                                  ║",
                                             "╚══════════════════════════════════════════════════╝",
                                         }));
  EXPECT_EQ(s.border, 1);
  // The inside of the frame, rows 10 to 15 and columns 17 to 66. The value 112 is black on light
  // grey, 0 + 7 * 16.
  EXPECT_TRUE(all_attr(s, 10, 17, 6, 50, 112));
  EXPECT_TRUE(all_attr(s, 10, 14, 7, 2, 0));  // the shadow, left and below
  EXPECT_TRUE(all_attr(s, 17, 14, 1, 52, 0));
  EXPECT_EQ(s.cursor, (Cursor{14, 1}));
}

TEST_F(Closing, SameBackdropAsTheOpening) {
  const Snapshot& opening = tour_->shots.at(0);
  const Snapshot closing = tour_->after_key(0).at(0);
  // Outside both centre windows and their shadows.
  auto centre = [](int row, int col) {
    // Both rectangles take in the shadow. The closing frame covers rows 9 to 16 and columns 16 to
    // 67. Its shadow adds row 17 and columns 14 and 15.
    const bool opening_window = row >= 8 && row <= 15 && col >= 18 && col <= 59;
    const bool closing_window = row >= 9 && row <= 17 && col >= 14 && col <= 67;
    return opening_window || closing_window;
  };
  int compared = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (centre(row, col)) continue;
      SCOPED_TRACE(testing::Message() << row << "," << col);
      // ASSERT stops at the first cell that differs, where EXPECT could report over a thousand.
      ASSERT_EQ(closing.char_at(row, col), opening.char_at(row, col));
      ASSERT_EQ(closing.attr_at(row, col), opening.attr_at(row, col));
      ++compared;
    }
  }
  // Guards against a comparison that skips nearly everything. The two areas together cover 336 +
  // 486 - 294 = 528 cells, which leaves 1472 of the 2000.
  EXPECT_GT(compared, 1400);
}

TEST_F(Closing, FinalScreen) {
  const Snapshot& s = tour_->last();
  // Stops here if the run ended on another snapshot, since the checks below describe the exit
  // screen alone.
  ASSERT_EQ(s.reason, "exit");
  EXPECT_EQ(s.border, 0);
  EXPECT_EQ(s.cursor, (Cursor{14, 1}));
  EXPECT_EQ(s.color, 112);
  // The wipe took the shadows and the backdrop; the title window has no shadow.
  EXPECT_EQ(glyph_rows(s, 8, 14, 10, 54), (Rows{
                                              "                                                      ",
                                              "  ╔══════════════════════════════════════════════════╗",
                                              "  ║                                                  ║",
                                              "  ║                   V I T R I N E                  ║",
                                              "  ║                                                  ║",
                                              "  ║                        3.0                       ║",
                                              "  ║                                                  ║",
                                              "  ║               by:  Tobin Paneworth               ║",
                                              "  ╚══════════════════════════════════════════════════╝",
                                              "                                                      ",
                                          }));
  EXPECT_TRUE(all_attr(s, 9, 16, 8, 52, 112));
  // Four bands surround the window: rows 1 to 8, rows 17 to 25, and beside it columns 1 to 15 and
  // 68 to 80. Their attribute 23 is 7 + 1 * 16.
  EXPECT_TRUE(all_blank(s, 1, 1, 8, 80));
  EXPECT_TRUE(all_blank(s, 17, 1, 9, 80));
  EXPECT_TRUE(all_attr(s, 1, 1, 8, 80, 23));
  EXPECT_TRUE(all_attr(s, 17, 1, 9, 80, 23));
  EXPECT_TRUE(all_attr(s, 9, 1, 8, 15, 23));
  EXPECT_TRUE(all_attr(s, 9, 68, 8, 13, 23));
}

}  // namespace
}  // namespace vitrine::demo_test
