#include <gtest/gtest.h>

#include "tests/demo/tour.hpp"

namespace vitrine::demo_test {
namespace {

class Closing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tour_ = new Tour(play("esc")); }
  static void TearDownTestSuite() { delete tour_; }
  static Tour* tour_;
};
Tour* Closing::tour_ = nullptr;

TEST_F(Closing, MessageThenTheFinalScreen) {
  EXPECT_EQ(tour_->result.end, headless::RunEnd::kEnded);
  EXPECT_EQ(tour_->reasons(0), (std::vector<std::string>{"delay:10", "exit"}));
}

TEST_F(Closing, Message) {
  const Snapshot s = tour_->after_key(0).at(0);
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.char_at(9, 16), 201);
  EXPECT_EQ(s.char_at(16, 67), 188);
  EXPECT_TRUE(all_attr(s, 10, 14, 7, 2, 0));  // left shadow
  EXPECT_TRUE(all_attr(s, 17, 14, 1, 52, 0));
  EXPECT_EQ(s.text_at(10, 18, 43), "The basic routines in the  VITRINE  package");
  EXPECT_EQ(s.text_at(11, 18, 44), "give you all you  need to create some power-");
  EXPECT_EQ(s.text_at(12, 18, 44), "ful 'toolbox' modules to integrate into your");
  EXPECT_EQ(s.text_at(13, 18, 9), "programs.");
  EXPECT_EQ(s.char_at(11, 61), '-');  // the longest line ends at column 61
  EXPECT_EQ(s.char_at(11, 62), ' ');
  EXPECT_TRUE(all_attr(s, 10, 17, 6, 50, 112));
  EXPECT_EQ(s.cursor, (Cursor{14, 1}));
}

TEST_F(Closing, SameBackdropAsTheOpening) {
  const Snapshot& opening = tour_->shots.at(0);
  const Snapshot closing = tour_->after_key(0).at(0);
  // Outside both centre windows and their shadows.
  auto centre = [](int row, int col) {
    const bool opening_window = row >= 8 && row <= 15 && col >= 18 && col <= 59;
    const bool closing_window = row >= 9 && row <= 17 && col >= 14 && col <= 67;
    return opening_window || closing_window;
  };
  int compared = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (centre(row, col)) continue;
      SCOPED_TRACE(testing::Message() << row << "," << col);
      ASSERT_EQ(closing.char_at(row, col), opening.char_at(row, col));
      ASSERT_EQ(closing.attr_at(row, col), opening.attr_at(row, col));
      ++compared;
    }
  }
  EXPECT_GT(compared, 1400);
}

TEST_F(Closing, FinalScreen) {
  const Snapshot& s = tour_->last();
  ASSERT_EQ(s.reason, "exit");
  EXPECT_EQ(s.border, 0);
  EXPECT_EQ(s.cursor, (Cursor{14, 1}));
  EXPECT_EQ(s.color, 112);
  // The wipe took the shadows and backdrop; the title window has no shadow.
  for (const auto& [row, col] : {std::pair{1, 1}, {25, 80}, {17, 14}, {17, 40}, {10, 15}, {12, 68}, {4, 15}}) {
    SCOPED_TRACE(testing::Message() << row << "," << col);
    EXPECT_EQ(s.char_at(row, col), ' ');
    EXPECT_EQ(s.attr_at(row, col), 23);
  }
  EXPECT_EQ(s.char_at(9, 16), 201);
  EXPECT_EQ(s.char_at(16, 67), 188);
  EXPECT_TRUE(all_attr(s, 9, 16, 8, 52, 112));
  EXPECT_EQ(s.text_at(11, 36, 13), "V I T R I N E");
  EXPECT_EQ(s.text_at(13, 36, 13), "     3.0     ");
  EXPECT_EQ(s.text_at(15, 32, 5), "by:  ");
  EXPECT_NE(s.char_at(15, 37), ' ');
  EXPECT_NE(s.char_at(15, 51), ' ');
  EXPECT_EQ(s.char_at(15, 52), ' ');
  EXPECT_EQ(s.char_at(15, 31), ' ');
  for (int row : {10, 12, 14}) EXPECT_TRUE(all_blank(s, row, 17, 1, 50)) << row;
}

}  // namespace
}  // namespace vitrine::demo_test
