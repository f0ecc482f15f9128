/*
 * Plays the window demo once, from Enter on the main menu, and checks the screens at its 19
 * pauses. The fixture keeps the snapshots for the whole suite, and the tests fetch them through
 * shot with a Pause value as index. That works only while the enum follows the program's order of
 * pauses, so the first test pins the list of delays and its length. The others look at borders,
 * texts, shadows, titles and zoomed windows.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/demo/tour.hpp"

namespace vitrine::demo_test {
namespace {

// The demo's pauses, in order; their snapshots are indexed by this list.
enum Pause {
  kIntroduction,
  kBorders,
  kLeftShadow,
  kRightShadow,
  kShadows,
  kTitlesCaption,
  kLocation1,
  // The four pauses between have no names and are reached by adding to kLocation1. The + 5 keeps
  // the later names in step: kLocation1 is 6, this is 11 and kTitles is 12.
  kLocation6 = kLocation1 + 5,
  kTitles,
  kZoomCaption,
  kZoom1,
  kZoom2,
  kZoom3,
  kWow,
  kSummary,
  kPauseCount
};

class MakeWindowDemo : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test, so one playthrough serves them all. The tests share
  // its snapshots and must only read them.
  static void SetUpTestSuite() {
    tour_ = new Tour(play("enter"));
    shots_ = new std::vector<Snapshot>(tour_->after_key(0));
  }
  static void TearDownTestSuite() {
    delete shots_;
    delete tour_;
  }
  static const Snapshot& shot(int pause) { return shots_->at(static_cast<size_t>(pause)); }
  static Tour* tour_;
  static std::vector<Snapshot>* shots_;
};
Tour* MakeWindowDemo::tour_ = nullptr;
std::vector<Snapshot>* MakeWindowDemo::shots_ = nullptr;

TEST_F(MakeWindowDemo, SeventyTwoSecondsOfPausesAndNoKey) {
  const std::vector<std::string> expected = {
      "delay:11", "delay:10", "delay:2", "delay:2", "delay:10", "delay:2", "delay:1", "delay:1", "delay:1", "delay:1",
      "delay:1",  "delay:1",  "delay:5", "delay:2", "delay:2",  "delay:2", "delay:2", "delay:5", "delay:11"};
  ASSERT_EQ(reasons_of(*shots_), expected);
  ASSERT_EQ(shots_->size(), static_cast<size_t>(kPauseCount));
  int total = 0;
  // The prefix "delay:" is six characters long, so "delay:11" adds 11.
  for (const std::string& r : expected) total += std::stoi(r.substr(6));
  EXPECT_EQ(total, 72);
}

TEST_F(MakeWindowDemo, BorderColourChangesOnScreens1And2And6Only) {
  for (int p = 0; p < kPauseCount; ++p) {
    SCOPED_TRACE(p);
    // The conditional binds more loosely than ||, so pauses 0 and 18 expect 1 and the 17 between
    // them expect 7.
    EXPECT_EQ(shot(p).border, p == kIntroduction || p == kSummary ? 1 : 7);
  }
}

struct ConsoleScreen {
  const char* name;
  int pause;
  std::array<std::string_view, 6> lines;
};

TEST_F(MakeWindowDemo, IntroductionAndSummaryLinesInTheGreyWindow) {
  const ConsoleScreen screens[] = {
      {"introduction",
       kIntroduction,
       {"Windows can be constructed with a variety of", "attributes in any combination.  The choices",
        "available are colors, border type, title and", "location of the title, shadow either left or",
        "right and zoom.  The following demonstration", "will show you some examples . . ."}},
      {"summary",
       kSummary,
       {"The command required to make this window is:", "CALL MAKEWINDOW(9,16,7,52,FNATTR%(0,7),2,0,0)",
        "To title a window use:", "CALL TITLEWINDOW(LOC%,TITLE$)", "All of the windows presented were created with",
        "these two commands . . . ."}},
  };
  for (const ConsoleScreen& c : screens) {
    SCOPED_TRACE(c.name);
    const Snapshot& s = shot(c.pause);
    EXPECT_EQ(s.attr_at(1, 1), 31);
    EXPECT_EQ(s.char_at(9, 16), 201);
    EXPECT_EQ(s.char_at(16, 67), 188);  // eight rows, though the text says 7
    EXPECT_TRUE(all_attr(s, 9, 16, 8, 52, 112));
    // A left shadow would reach this cell, one row below the window and two columns to its left.
    EXPECT_EQ(s.attr_at(17, 14), 31);  // no shadow
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(s.text_at(10 + i, 18, static_cast<int>(c.lines[i].size())), c.lines[i]);
      EXPECT_EQ(s.char_at(10 + i, 17), ' ');
    }
    EXPECT_EQ(s.cursor, (Cursor{16, 1}));
    EXPECT_EQ(s.color, 112);
  }
}

struct Landing {
  int pause;
  std::string_view text;
  int row, first, last;
  uint8_t attr;
};

TEST_F(MakeWindowDemo, WhereTheTextsLand) {
  const Landing table[] = {
      {kBorders, "[ Border - 0 ]", 3, 10, 23, 31},
      {kBorders, "[ Border - 1 ]", 6, 13, 26, 32},
      {kBorders, "[ Border - 2 ]", 9, 16, 29, 94},
      {kBorders, "[ Border - 3 ]", 12, 19, 32, 48},
      {kBorders, "[ Border - 4 ]", 15, 22, 35, 79},
      {kBorders, "[ BORDERS ]", 6, 54, 64, 31},
      {kBorders, "These are the borders", 7, 50, 70, 31},
      {kBorders, "available in this release.", 8, 47, 72, 31},
      {kShadows, "Left Shadow", 7, 15, 25, 95},
      {kShadows, "Right Shadow", 7, 49, 60, 47},
      {kShadows, "[ SHADOW ]", 17, 34, 43, 31},
      {kShadows, "Windows may be shadowed on", 18, 27, 52, 31},
      {kShadows, "either the left or right.", 19, 28, 52, 31},
      {kTitles, "[ TITLES ]", 17, 34, 43, 31},
      {kTitles, "Titles may be placed in any", 18, 27, 53, 31},
      {kTitles, "of six different locations,", 19, 27, 53, 31},
      {kTitles, "or any combination.", 20, 31, 49, 31},
      {kZoomCaption, "[ ZOOM ]", 17, 35, 42, 31},
      {kZoomCaption, "Windows can be zoomed", 18, 30, 50, 31},
      {kZoomCaption, "onto the screen.", 19, 32, 47, 31},
      {kWow, "W O W", 11, 38, 42, 79},
  };
  for (const Landing& l : table) {
    SCOPED_TRACE(l.text);
    // Both ends are inclusive: 10 to 23 is 14 columns, the length of "[ Border - 0 ]". A slip in
    // the table stops the test here, before it can pass for a fault of the screen.
    ASSERT_EQ(l.last - l.first + 1, static_cast<int>(l.text.size()));
    const Snapshot& s = shot(l.pause);
    EXPECT_EQ(s.text_at(l.row, l.first, static_cast<int>(l.text.size())), l.text);
    EXPECT_TRUE(all_attr(s, l.row, l.first, 1, static_cast<int>(l.text.size()), l.attr));
  }
}

TEST_F(MakeWindowDemo, BorderCascade) {
  const Snapshot& s = shot(kBorders);
  EXPECT_EQ(s.char_at(3, 3), ' ');  // style 0: no frame
  EXPECT_EQ(s.attr_at(3, 3), 31);
  struct Corner {
    int row, col;
    uint8_t ch, attr;
  };
  // In code page 437, 218 is a single-line corner, 201 a double one, and 214 and 213 mix the two.
  // The last entry is the lower right corner of the window that starts at 15,15, which makes it 7
  // rows by 30 columns.
  const Corner corners[] = {{6, 6, 218, 32}, {9, 9, 201, 94}, {12, 12, 214, 48}, {15, 15, 213, 79}, {21, 44, 190, 79}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    EXPECT_EQ(s.char_at(c.row, c.col), c.ch);
    EXPECT_EQ(s.attr_at(c.row, c.col), c.attr);
  }
  // Each window hides the lower right of the one before.
  EXPECT_EQ(s.attr_at(9, 32), 94);
  // At that same size the window starting at 12,12 ends on this very cell, yet the cell shows 79,
  // the attribute of the window drawn after it.
  EXPECT_EQ(s.attr_at(18, 41), 79);
  // The "[ BORDERS ]" window, drawn last, with its left shadow.
  EXPECT_TRUE(all_attr(s, 7, 43, 4, 2, 0));
  EXPECT_TRUE(all_attr(s, 11, 43, 1, 30, 0));
}

TEST_F(MakeWindowDemo, LeftAndRightShadows) {
  const Snapshot& s = shot(kShadows);
  EXPECT_TRUE(all_attr(s, 6, 3, 9, 2, 0));
  EXPECT_TRUE(all_attr(s, 15, 3, 1, 30, 0));
  EXPECT_TRUE(all_attr(s, 6, 70, 9, 2, 0));
  EXPECT_TRUE(all_attr(s, 15, 42, 1, 30, 0));
  // A shadow is as wide as its window but shifted two columns. The left window covers columns 5 to
  // 34 and its shadow 3 to 32, so 33 stays grey; the right one covers 40 to 69 with its shadow on
  // 42 to 71, so 41 does.
  EXPECT_EQ(s.attr_at(15, 33), 112);
  EXPECT_EQ(s.attr_at(15, 41), 112);
  EXPECT_EQ(s.attr_at(5, 70), 112);
}

TEST_F(MakeWindowDemo, TitlesAccumulateOnTheFrame) {
  const int rows[] = {2, 2, 2, 11, 11, 11};
  const int cols[] = {7, 32, 59, 7, 32, 59};
  for (int pass = 1; pass <= 7; ++pass) {
    // Pass L's pause shows titles 1 to L; the pause after the loop all six.
    const Snapshot& s = shot(pass <= 6 ? kLocation1 + pass - 1 : kTitles);
    for (int loc = 1; loc <= 6; ++loc) {
      SCOPED_TRACE(testing::Message() << "pause " << pass << ", location " << loc);
      const std::string title = "[ Location " + std::to_string(loc) + " ]";
      ASSERT_EQ(title.size(), 14u);
      const std::string at = s.text_at(rows[loc - 1], cols[loc - 1], 14);
      if (loc <= pass) {
        EXPECT_EQ(at, title);
        EXPECT_TRUE(all_attr(s, rows[loc - 1], cols[loc - 1], 1, 14, 95));
      } else {
        // Locations still to come are checked as well, so a title drawn a pass too early fails.
        EXPECT_EQ(at, std::string(14, '\xCD'));  // the frame's double line
      }
    }
  }
  const Snapshot& all = shot(kTitles);
  EXPECT_EQ(all.char_at(2, 6), 205);  // one frame cell beside the corners
  EXPECT_EQ(all.char_at(2, 73), 205);
  EXPECT_EQ(all.char_at(11, 74), 188);
}

TEST_F(MakeWindowDemo, ZoomedWindowsCoverTheCaption) {
  const Snapshot& s = shot(kZoom2);
  EXPECT_TRUE(all_attr(s, 13, 10, 10, 60, 32));
  // The caption's title stood on this row, in columns 35 to 42. Blanks from frame to frame show
  // that the new window has replaced it.
  EXPECT_TRUE(all_blank(s, 17, 11, 1, 58));
  EXPECT_EQ(s.char_at(13, 10), 214);
  const Snapshot& wow = shot(kWow);
  EXPECT_EQ(wow.char_at(4, 5), 201);
  EXPECT_EQ(wow.char_at(17, 74), 188);
  // The window fills rows 4 to 17 and columns 5 to 74, so its left shadow takes columns 3 and 4
  // from row 5 down, then row 18 as far as column 72.
  EXPECT_TRUE(all_attr(wow, 5, 3, 13, 2, 0));
  EXPECT_TRUE(all_attr(wow, 18, 3, 1, 70, 0));
}

}  // namespace
}  // namespace vitrine::demo_test
