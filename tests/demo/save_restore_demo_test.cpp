/*
 * Checks the demo that saves the screen three times, draws over it after each save and then
 * restores in reverse order. One headless run, made before the first test, supplies the snapshots
 * that all the tests read. The enum gives each pause its index in that list, so a restored screen
 * can be compared with the one on show when it was saved.
 */
#include <gtest/gtest.h>

#include "tests/demo/tour.hpp"

namespace vitrine::demo_test {
namespace {

// The demo's pauses, in order.
enum Pause {
  kSaved,        // after the first save
  kFirstLevel,   // before the second save
  kSecondLevel,  // before the third save
  kThirdLevel,
  kGoingBack,
  kThirdRestored,
  kSecondRestored,
  kFirstRestored,
  kTheTwoCalls,
  kPauseCount
};

class SaveRestoreDemo : public ::testing::Test {
 protected:
  // The two downs and the enter answer key waits 0 to 2, so after_key(2) starts with the first
  // pause after the enter. It leaves the key waits out, which keeps index 0 equal to kSaved.
  static void SetUpTestSuite() { shots_ = new std::vector<Snapshot>(play("down down enter").after_key(2)); }
  static void TearDownTestSuite() { delete shots_; }
  static const Snapshot& shot(int pause) { return shots_->at(static_cast<size_t>(pause)); }
  static std::vector<Snapshot>* shots_;
};
std::vector<Snapshot>* SaveRestoreDemo::shots_ = nullptr;

// The list needs one entry per Pause value: a pause added or dropped in the demo shifts the later
// snapshots, and the other tests would read the wrong screens. The seconds are 5+2+2+2+1+1+1+2+6 =
// 22.
TEST_F(SaveRestoreDemo, TwentyTwoSecondsOfPauses) {
  EXPECT_EQ(reasons_of(*shots_), (std::vector<std::string>{"delay:5", "delay:2", "delay:2", "delay:2", "delay:1",
                                                           "delay:1", "delay:1", "delay:2", "delay:6"}));
}

TEST_F(SaveRestoreDemo, ExplanationScreen) {
  const Snapshot& s = shot(kSaved);
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.attr_at(1, 1), 31);
  EXPECT_TRUE(all_attr(s, 9, 16, 8, 52, 112));
  EXPECT_EQ(s.text_at(10, 18, 46), "An even simpler command allows you to save the");
  EXPECT_EQ(s.text_at(11, 18, 46), "contents of the screen  into an integer array;");
  EXPECT_EQ(s.text_at(12, 18, 46), "so that  you can place a window  on the screen");
  EXPECT_EQ(s.text_at(13, 18, 46), "and then quickly remove it; leaving the under-");
  EXPECT_EQ(s.text_at(14, 18, 46), "lying  information as it was.  Here is  a good");
  EXPECT_EQ(s.text_at(15, 18, 13), "example . . .");
}

TEST_F(SaveRestoreDemo, EachRestoreGivesBackTheScreenItSaved) {
  struct Equal {
    const char* name;
    int restored;
    int saved;
    int covered;  // a later screen that differs
  };
  const Equal table[] = {
      {"third restored = screen at the third save", kThirdRestored, kSecondLevel, kThirdLevel},
      {"second restored = screen at the second save", kSecondRestored, kFirstLevel, kSecondLevel},
      {"first restored = explanation screen", kFirstRestored, kSaved, kFirstLevel},
  };
  for (const Equal& e : table) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(shot(e.restored).page, shot(e.saved).page);
    // Without this, a demo that drew nothing between a save and its restore would pass the line
    // above.
    EXPECT_NE(shot(e.covered).page, shot(e.saved).page);
  }
}

// Both texts are read after a restore, so their colours must have come back too. 32 is 20h, black
// on green; 79 is 4Fh, white on red.
TEST_F(SaveRestoreDemo, LevelTextsInTheirOwnColours) {
  const Snapshot& s = shot(kSecondRestored);
  EXPECT_EQ(s.text_at(9, 10, 27), "This is the first level ...");
  EXPECT_TRUE(all_attr(s, 9, 10, 1, 27, 32));
  const Snapshot& t = shot(kThirdRestored);
  EXPECT_EQ(t.text_at(12, 40, 28), "This is the second level ...");
  EXPECT_TRUE(all_attr(t, 12, 40, 1, 28, 79));
  EXPECT_EQ(t.char_at(6, 29), 213);  // border style 4
}

TEST_F(SaveRestoreDemo, ThirdLevelTextOnBlackInsideTheCyanWindow) {
  const Snapshot& s = shot(kThirdLevel);
  EXPECT_EQ(s.text_at(16, 24, 27), "This is the third level ...");
  EXPECT_TRUE(all_attr(s, 16, 24, 1, 27, 0x0C));
  // The 27 characters from column 24 end in column 50, so 23 and 51 are the cells just outside the
  // text. 60 is 3Ch, the same light red as 0Ch but on cyan.
  EXPECT_EQ(s.attr_at(16, 23), 60);
  EXPECT_EQ(s.attr_at(16, 51), 60);

  const Snapshot& back = shot(kGoingBack);
  // The 18 characters are followed by 11 blanks, enough to cover the 27 characters of the text
  // before.
  EXPECT_EQ(back.text_at(16, 24, 29), "Now to go back ...           ");
  EXPECT_TRUE(all_attr(back, 16, 24, 1, 29, 0x0C));
  EXPECT_EQ(back.attr_at(16, 53), 60);
  EXPECT_EQ(back.cursor, (Cursor{17, 1}));
  EXPECT_EQ(back.color, 0x0C);
}

TEST_F(SaveRestoreDemo, TheTwoCalls) {
  const Snapshot& s = shot(kTheTwoCalls);
  struct Line {
    int row, first, last;
    std::string_view text;
  };
  const Line lines[] = {
      {11, 20, 63, "The commmand required to accomplish a screen"},
      {12, 26, 57, "save is: CALL SAVESCRN(SCRN%(0))"},
      {13, 20, 64, "To restore the screen just call RESTSCRN with"},
      {14, 32, 51, "the same parameters."},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    // Checks the table itself first: columns 20 to 63, for example, need a text of 44 characters.
    ASSERT_EQ(l.last - l.first + 1, static_cast<int>(l.text.size()));
    EXPECT_EQ(s.text_at(l.row, l.first, static_cast<int>(l.text.size())), l.text);
    EXPECT_EQ(s.char_at(l.row, l.first - 1), ' ');
  }
  EXPECT_TRUE(all_blank(s, 10, 17, 1, 50));
  EXPECT_TRUE(all_blank(s, 15, 17, 1, 50));
  EXPECT_TRUE(all_attr(s, 9, 16, 8, 52, 112));
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.color, 112);
}

}  // namespace
}  // namespace vitrine::demo_test
