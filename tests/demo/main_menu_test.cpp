/*
 * Plays key scripts through the demo program and checks the main menu in the snapshots taken on
 * the way. key_wait(n) is the screen on which the program waits after n script keys, so 0 is the
 * first menu; after_key(n) holds what was recorded between key n, counted from 0, and the next key
 * wait. Rows and columns count from 1. An attribute is background times 16 plus foreground: 112 is
 * black on grey, 31 white on blue.
 */
#include <gtest/gtest.h>

#include "tests/demo/tour.hpp"

namespace vitrine::demo_test {
namespace {

TEST(MainMenu, ScreenAfterTheOpening) {
  const Tour t = play("");
  const Snapshot& s = t.key_wait(0);
  EXPECT_EQ(glyph_rows(s, 4, 18, 9, 46), (Rows{
                                             "                                              ",
                                             "  ╔══════════[ VITRIN30 DEMO ]═══════════╗    ",
                                             "  ║            MakeWindow Demo           ║    ",
                                             "  ║             MakeMenu Demo            ║    ",
                                             "  ║         Save and Restore Demo        ║    ",
                                             "  ║        Miscellaneous Utilities       ║    ",
                                             "  ║                 Exit                 ║    ",
                                             "  ╚══════════════════════════════════════╝    ",
                                             "                                              ",
                                         }));
  EXPECT_EQ(s.border, 7);
  // Grey everywhere outside the window and its shadow.
  EXPECT_TRUE(all_attr(s, 1, 1, 4, 80, 112));
  EXPECT_TRUE(all_attr(s, 13, 1, 13, 80, 112));
  EXPECT_TRUE(all_blank(s, 13, 1, 13, 80));
  EXPECT_TRUE(all_attr(s, 5, 20, 1, 40, 31));
  EXPECT_TRUE(all_attr(s, 7, 20, 5, 40, 31));
  EXPECT_TRUE(all_attr(s, 6, 60, 6, 2, 0));  // the shadow, right and below
  EXPECT_TRUE(all_attr(s, 12, 22, 1, 40, 0));
  // The shadow starts one row below the window's top and two columns in from its left edge, so
  // these two cells next to it keep the grey of the screen.
  EXPECT_EQ(s.attr_at(5, 60), 112);
  EXPECT_EQ(s.attr_at(12, 21), 112);

  // The bar on item 1, inside the frame only.
  EXPECT_EQ(bar_item(s, 6, 5), 1);
  EXPECT_EQ(s.attr_at(6, 20), 31);
  EXPECT_EQ(s.attr_at(6, 59), 31);
}

// Where the bar stands when the main menu comes back.
struct BarCase {
  const char* name;
  const char* script;
  size_t wait;  // the key wait of the main menu that follows
  int item;
  friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
};

class MainMenuBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(MainMenuBar, ComesBackOnTheItemChosenLast) {
  const BarCase& c = GetParam();
  // In these cases every script key ends one wait, so the wait index equals the number of keys.
  // The eight keys of MakeMenuAfterPopScreen3 pass the selection screen at wait 5 and the demo's
  // menu at 6 and 7, and are back here at 8.
  const Tour t = play(c.script);
  const Snapshot& s = t.key_wait(c.wait);
  EXPECT_EQ(s.text_at(5, 31, 17), "[ VITRIN30 DEMO ]");
  EXPECT_EQ(bar_item(s, 6, 5), c.item);
  // Whatever the demo left, the menu comes back on grey with a grey border.
  EXPECT_EQ(s.border, 7);
  EXPECT_EQ(s.attr_at(1, 1), 112);
  EXPECT_EQ(s.attr_at(20, 40), 112);
}

// "up up enter" reaches item 4 because the bar wraps from item 1 to 5 and then moves up one.
INSTANTIATE_TEST_SUITE_P(AfterEachDemo, MainMenuBar,
                         ::testing::Values(BarCase{"FirstMenu", "", 0, 1}, BarCase{"MakeWindow", "enter", 1, 1},
                                           BarCase{"MakeMenuLeftWithEsc", "down enter esc", 3, 2},
                                           BarCase{"MakeMenuAfterPopScreen3", "down enter down down enter x down enter",
                                                   8, 2},
                                           BarCase{"SaveAndRestore", "down down enter", 3, 3},
                                           BarCase{"Miscellaneous", "up up enter", 3, 4}),
                         [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST(MainMenu, MiscellaneousUtilitiesOnlyRedrawsTheMenu) {
  const Tour t = play("up up enter");
  const Snapshot& before = t.key_wait(2);
  const Snapshot& after = t.key_wait(3);
  EXPECT_EQ(after.seq, before.seq + 1);  // no pause, no other wait between
  EXPECT_EQ(after.page, before.page);
  EXPECT_EQ(bar_item(after, 6, 5), 4);
}

TEST(MainMenu, EscDoesWhatExitDoes) {
  const Tour by_esc = play("esc");
  // Up from item 1 wraps to Exit, so the deciding key is key 1 in this run and key 0 in the other.
  const Tour by_exit = play("up enter");
  ASSERT_EQ(by_esc.result.end, headless::RunEnd::kEnded);
  ASSERT_EQ(by_exit.result.end, headless::RunEnd::kEnded);
  const std::vector<Snapshot> a = by_esc.after_key(0);
  const std::vector<Snapshot> b = by_exit.after_key(1);
  ASSERT_EQ(reasons_of(a), (std::vector<std::string>{"delay:10", "exit"}));
  // Equal lists also mean equal lengths, which the loop needs because it indexes b by the size of
  // a.
  ASSERT_EQ(reasons_of(b), reasons_of(a));
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i].reason);
    EXPECT_EQ(a[i].page, b[i].page);
    EXPECT_EQ(a[i].border, b[i].border);
    EXPECT_EQ(a[i].cursor, b[i].cursor);
  }
}

TEST(MainMenu, KeysOtherThanTheMenusDoNothing) {
  const Tour t = play("a f1 space");
  for (size_t k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t.key_wait(k).page, t.key_wait(0).page);
  }
  // The run stopped for want of keys, so none of the three had ended the menu.
  EXPECT_EQ(t.result.end, headless::RunEnd::kKeysRanOut);
}

}  // namespace
}  // namespace vitrine::demo_test
