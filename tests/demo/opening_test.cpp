#include <gtest/gtest.h>

#include <cstdio>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "demo/shows.hpp"
#include "tests/demo/tour.hpp"
#include "vitrine/machine/virtual_pc.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine::demo_test {
namespace {

// The opening runs before the first key wait; its five pauses are the
// snapshots 0 to 4.
class OpeningTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tour_ = new Tour(play("")); }
  static void TearDownTestSuite() { delete tour_; }
  static const Snapshot& shot(size_t i) { return tour_->shots.at(i); }
  static Tour* tour_;
};
Tour* OpeningTest::tour_ = nullptr;

TEST_F(OpeningTest, PausesInOrderThenTheMenuWaits) {
  EXPECT_EQ(tour_->reasons(-1), (std::vector<std::string>{"delay:4", "delay:3", "delay:4", "delay:4", "delay:4"}));
  EXPECT_EQ(tour_->shots.at(5).reason, "key");
  // A delay snapshot comes before its pause: the first after the drawing
  // alone, the next four seconds later.
  EXPECT_LT(shot(0).time_ms(), 1000);
  EXPECT_GE(shot(1).time_ms() - shot(0).time_ms(), 3900);
}

// The opening's pace on the VGA, printed for the README: the time until
// the main menu waits for the first key, and the retrace waits (one before
// each cell written) until then.
TEST_F(OpeningTest, TimeAndRetraceWaitsToTheMainMenu) {
  demo::reset_program_state();
  VirtualPC pc(kVga);
  try {
    demo::run_demo();
  } catch (const KeyboardStarved&) {
  }
  const uint64_t waits = pc.machine().counters().retrace_waits;  // none while it waits for a key
  const int64_t ms = shot(5).time_ms();
  std::printf("the opening to the main menu's key wait: %.1f s, %llu retrace waits\n", static_cast<double>(ms) / 1e3,
              static_cast<unsigned long long>(waits));
  EXPECT_EQ(waits, 250'453u);
  EXPECT_NEAR(static_cast<double>(ms) / 1e3, 27.9, 0.05);
}

TEST_F(OpeningTest, BackdropAndPresenting) {
  const Snapshot& s = shot(0);
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.attr_at(1, 1), 23);
  EXPECT_EQ(s.attr_at(25, 80), 23);
  EXPECT_EQ(s.char_at(4, 15), 213);  // border style 4, red on cyan
  EXPECT_EQ(s.attr_at(4, 15), 52);
  EXPECT_EQ(s.char_at(3, 36), 214);  // border style 3, white on green
  EXPECT_EQ(s.attr_at(3, 36), 47);
  EXPECT_EQ(s.char_at(9, 10), 201);  // border style 2, black on magenta
  EXPECT_EQ(s.attr_at(9, 10), 80);
  EXPECT_EQ(s.char_at(22, 77), 217);  // border style 1, cyan on red
  EXPECT_EQ(s.attr_at(22, 77), 67);
  EXPECT_EQ(s.char_at(8, 20), 201);  // the centre window
  EXPECT_EQ(s.char_at(14, 59), 188);
  EXPECT_TRUE(all_attr(s, 15, 18, 1, 40, 0));  // its left shadow
  EXPECT_TRUE(all_attr(s, 9, 18, 6, 2, 0));

  EXPECT_EQ(s.text_at(11, 35, 13), "Presenting...");
  EXPECT_TRUE(all_attr(s, 11, 35, 1, 13, 112));
  EXPECT_EQ(s.cursor, (Cursor{11, 48}));  // no NEWLINE after it
  EXPECT_EQ(s.color, 112);
}

TEST_F(OpeningTest, TitleReplacesPresenting) {
  const Snapshot& s = shot(1);
  EXPECT_EQ(s.text_at(9, 26, 19), "      V I T R I N E");
  EXPECT_EQ(s.text_at(10, 26, 14), "           3.0");
  EXPECT_EQ(s.text_at(12, 26, 27), " Windowing Routines for the");
  EXPECT_EQ(s.text_at(13, 26, 28), "ISO C++ Programming Language");
  EXPECT_EQ(s.char_at(13, 54), ' ');
  EXPECT_EQ(s.char_at(13, 59), 186);  // the frame right of it
  EXPECT_TRUE(all_blank(s, 11, 21, 1, 38));
  EXPECT_TRUE(all_attr(s, 9, 21, 6, 38, 112));
  EXPECT_EQ(s.cursor, (Cursor{14, 1}));
}

TEST_F(OpeningTest, Credits) {
  const Snapshot& s = shot(2);
  EXPECT_EQ(s.char_at(17, 55), 218);
  EXPECT_EQ(s.char_at(23, 78), 217);
  EXPECT_TRUE(all_attr(s, 17, 55, 7, 24, 96));
  EXPECT_TRUE(all_attr(s, 24, 53, 1, 24, 0));  // left shadow along the bottom
  EXPECT_EQ(s.text_at(18, 57, 3), "By:");
  // The three lines fill their fixed lengths exactly, in the console colour.
  EXPECT_EQ(s.text_at(20, 57, 2), "  ");
  EXPECT_NE(s.char_at(20, 59), ' ');
  EXPECT_NE(s.char_at(20, 73), ' ');
  EXPECT_EQ(s.char_at(20, 74), ' ');
  EXPECT_EQ(s.char_at(21, 57), ' ');
  EXPECT_NE(s.char_at(21, 58), ' ');
  EXPECT_NE(s.char_at(21, 74), ' ');
  EXPECT_EQ(s.char_at(21, 75), ' ');
  EXPECT_NE(s.char_at(22, 57), ' ');
  EXPECT_NE(s.char_at(22, 76), ' ');
  EXPECT_EQ(s.char_at(22, 77), ' ');
  EXPECT_EQ(s.color, 96);
}

TEST_F(OpeningTest, IncludingWindowWithItsShadow) {
  const Snapshot& s = shot(3);
  EXPECT_EQ(s.char_at(6, 25), 201);
  EXPECT_EQ(s.char_at(15, 56), 188);
  EXPECT_TRUE(all_attr(s, 7, 23, 9, 2, 0));
  EXPECT_TRUE(all_attr(s, 16, 23, 1, 32, 0));
  EXPECT_EQ(s.text_at(7, 35, 13), "Including ...");
  EXPECT_EQ(s.text_at(9, 30, 20), "*** Window Tools ***");
  EXPECT_EQ(s.text_at(13, 28, 13), "own programs.");
  EXPECT_EQ(s.attr_at(9, 30), 31);
  EXPECT_EQ(s.attr_at(8, 30), 23);
}

TEST_F(OpeningTest, RedrawWithoutShadowLeavesTheOldShadow) {
  const Snapshot& s = shot(4);
  // Blanks on black; the cascade made their foreground white.
  for (const auto& [row, col, rows, cols] : {std::array{7, 23, 9, 2}, std::array{16, 23, 1, 32}}) {
    EXPECT_TRUE(all_blank(s, row, col, rows, cols));
    EXPECT_TRUE(all_attr(s, row, col, rows, cols, 0x0F));
  }
  EXPECT_EQ(s.text_at(7, 28, 27), " * * * * * * * * * * * * * ");
  EXPECT_EQ(s.text_at(9, 28, 26), "Stand by for a guided tour");
  EXPECT_EQ(s.text_at(11, 28, 26), "through the many facets of");
  EXPECT_EQ(s.text_at(13, 28, 22), "this exciting program.");
  EXPECT_TRUE(all_blank(s, 12, 26, 1, 30));  // the lines of before are gone
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.color, 31);
  EXPECT_EQ(s.cursor, (Cursor{14, 1}));
}

TEST_F(OpeningTest, CascadeRaisesEveryForegroundAndKeepsBackgrounds) {
  // Steps 22 to 24 change no background, so the screen before them has the
  // backgrounds that the cascade must keep.
  const Snapshot& before = shot(3);
  const Snapshot& after = shot(4);
  int changed = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
      ASSERT_EQ(after.attr_at(row, col) & 0x0F, 15);
      ASSERT_EQ(after.attr_at(row, col) & 0xF0, before.attr_at(row, col) & 0xF0);
      if ((before.attr_at(row, col) & 0x0F) != 15) ++changed;
    }
  }
  EXPECT_GT(changed, 1000);
  // The light magenta text is white again.
  EXPECT_EQ(after.attr_at(9, 28), 31);
}

TEST(ColourCascade, EveryAttributeBelow128EndsWhiteOnItsBackground) {
  VirtualPC pc;
  for (int a = 0; a < 256; ++a)
    QFILL(static_cast<int16_t>(a / 80 + 1), static_cast<int16_t>(a % 80 + 1), 1, 1, 'x', static_cast<int16_t>(a));
  demo::colour_cascade();
  for (int a = 0; a < 256; ++a) {
    SCOPED_TRACE(testing::Message() << "attribute " << a);
    const int expected = a < 128 ? (a & 0xF0) | 15 : a;
    EXPECT_EQ(pc.attr_at(a / 80 + 1, a % 80 + 1), expected);
    EXPECT_EQ(pc.char_at(a / 80 + 1, a % 80 + 1), 'x');
  }
}

}  // namespace
}  // namespace vitrine::demo_test
