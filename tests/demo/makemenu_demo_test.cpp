/*
 * Drives the demo's second menu by key script and checks its window, the three selection screens
 * it opens, the way back from each, and the closing note shown when it is left. The tests that
 * call play start with kEnter, which uses up keys 0 and 1, so the keys they add begin at index 2.
 * The last test builds the machine itself, to have keys waiting before the program runs.
 */
#include <gtest/gtest.h>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "tests/demo/tour.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/key_script.hpp"

namespace vitrine::demo_test {
namespace {

// "down enter" at the main menu opens the demo; its menu is key wait 2.
constexpr std::string_view kEnter = "down enter ";

TEST(MakeMenuDemo, MenuScreen) {
  const Tour t = play(kEnter);
  const Snapshot& s = t.key_wait(2);
  EXPECT_EQ(glyph_rows(s, 4, 18, 9, 46), (Rows{
                                             "                                              ",
                                             "  ╔════════════[ MENU DEMO ]═════════════╗    ",
                                             "  ║             Pop Screen 1             ║    ",
                                             "  ║             Pop Screen 2             ║    ",
                                             "  ║             Pop Screen 3             ║    ",
                                             "  ║                 Exit                 ║    ",
                                             "  ╚══════════════════════════════════════╝    ",
                                             "                                              ",
                                             "                                              ",
                                         }));
  EXPECT_EQ(s.border, 7);
  EXPECT_EQ(s.attr_at(1, 1), 112);
  EXPECT_EQ(bar_item(s, 6, 4), 1);
  EXPECT_TRUE(all_attr(s, 7, 20, 4, 40, 31));
  // Four items make the window end on row 10, so the shadow takes columns 60 and 61 on rows 6 to
  // 10, then row 11 from column 22.
  EXPECT_TRUE(all_attr(s, 6, 60, 5, 2, 0));
  EXPECT_TRUE(all_attr(s, 11, 22, 1, 40, 0));
  // Drawn on a fresh screen: nothing of the main menu's taller window.
  EXPECT_EQ(s.attr_at(11, 21), 112);
  EXPECT_TRUE(all_attr(s, 12, 1, 14, 80, 112));
}

struct SelectionCase {
  const char* name;
  int item;
  // The border is a plain colour number, while the attributes pack background times 16 plus
  // foreground. In the three cases below the border matches the screen's background: 6 goes with
  // 103, which is 6 * 16 + 7.
  uint8_t border, screen_attr, window_attr;
  std::string_view title, first_line;
  uint8_t text_attr;
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class SelectionScreen : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionScreen, DrawsItsScreenThenTheMenuComesBackOnIt) {
  const SelectionCase& c = GetParam();
  std::string script(kEnter);
  for (int i = 1; i < c.item; ++i) script += "down ";
  script += "enter x";
  const Tour t = play(script);
  // Two keys open the demo, item - 1 arrows move the bar and one Enter chooses, so item 3 is on
  // screen at wait 2 + 2 + 1 = 5. The x then ends that screen.
  const size_t wait = 2 + static_cast<size_t>(c.item);
  const Snapshot& s = t.key_wait(wait);

  EXPECT_EQ(s.border, c.border);
  EXPECT_EQ(s.attr_at(1, 1), c.screen_attr);
  EXPECT_EQ(s.attr_at(25, 80), c.screen_attr);
  // The window spans rows 8 to 14 and columns 10 to 69. Its shadow on row 15 covers columns 8 to
  // 67, so column 68 keeps the screen's colour.
  EXPECT_EQ(s.attr_at(15, 68), c.screen_attr);
  EXPECT_EQ(s.char_at(8, 10), 201);
  EXPECT_EQ(s.char_at(14, 69), 188);
  EXPECT_EQ(s.attr_at(13, 40), c.window_attr);
  EXPECT_TRUE(all_attr(s, 9, 8, 6, 2, 0));  // left shadow
  EXPECT_TRUE(all_attr(s, 15, 8, 1, 60, 0));
  EXPECT_EQ(s.text_at(8, 32, 15), c.title);
  EXPECT_TRUE(all_attr(s, 8, 32, 1, 15, c.window_attr));
  EXPECT_EQ(s.text_at(10, 29, 23), c.first_line);
  EXPECT_TRUE(all_attr(s, 10, 29, 1, 23, c.text_attr));
  EXPECT_EQ(s.text_at(11, 22, 37), "Press enter to return to main menu...");
  EXPECT_TRUE(all_attr(s, 11, 22, 1, 37, c.text_attr));

  const Snapshot& menu = t.key_wait(wait + 1);
  EXPECT_EQ(menu.text_at(5, 33, 13), "[ MENU DEMO ]");
  EXPECT_EQ(bar_item(menu, 6, 4), c.item);
  EXPECT_EQ(menu.border, 7);
  // This cell was black shadow on the selection screen; grey shows that nothing of it is left.
  EXPECT_EQ(menu.attr_at(15, 8), 112);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SelectionScreen,
    ::testing::Values(SelectionCase{"PopScreen1", 1, 6, 103, 32, "[ SELECTION 1 ]", "This is selection no. 1", 46},
                      SelectionCase{"PopScreen2", 2, 3, 55, 31, "[ SELECTION 2 ]", "This is selection no. 2", 31},
                      SelectionCase{"PopScreen3", 3, 5, 87, 112, "[ SELECTION 3 ]", "This is selection no. 3", 112}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// A selection screen ends on any key, which the menu then never sees: an
// arrow would move its bar, Esc would leave it, Enter would choose again.
class SelectionKey : public ::testing::TestWithParam<const char*> {};

TEST_P(SelectionKey, EndsTheWaitAndIsConsumed) {
  const Tour t = play(std::string(kEnter) + "enter " + GetParam());
  const Snapshot& menu = t.key_wait(4);
  // Wait 3 is the selection screen and the parameter is the key that ends it. A sequence number
  // just one higher means no pause or other wait came between.
  EXPECT_EQ(menu.seq, t.key_wait(3).seq + 1);
  EXPECT_EQ(menu.text_at(5, 33, 13), "[ MENU DEMO ]");
  EXPECT_EQ(bar_item(menu, 6, 4), 1);
  EXPECT_EQ(t.result.end, headless::RunEnd::kKeysRanOut);
}

INSTANTIATE_TEST_SUITE_P(AnyKey, SelectionKey,
                         ::testing::Values("down", "up", "f1", "pgdn", "enter", "esc", "space", "x", "2", "code:200"));

TEST(MakeMenuDemo, SameItemAgainRedrawsItsScreen) {
  const Tour t = play(std::string(kEnter) + "down enter x enter x");
  // The bar is still on item 2 at wait 5, so Enter alone chooses it again: wait 4 is the first
  // drawing of the screen, wait 6 the second.
  EXPECT_EQ(t.key_wait(6).page, t.key_wait(4).page);
  EXPECT_EQ(t.key_wait(4).text_at(8, 32, 15), "[ SELECTION 2 ]");
}

TEST(MakeMenuDemo, EscLeavesAsExitDoes) {
  const Tour by_esc = play(std::string(kEnter) + "esc");
  const Tour by_exit = play(std::string(kEnter) + "up enter");
  const std::vector<Snapshot> a = by_esc.after_key(2);
  // Up from item 1 wraps to Exit. This run needs one key more than the other, so its key and wait
  // indexes are one higher.
  const std::vector<Snapshot> b = by_exit.after_key(3);
  ASSERT_EQ(reasons_of(a), std::vector<std::string>{"delay:7"});
  ASSERT_EQ(reasons_of(b), reasons_of(a));
  EXPECT_EQ(a[0].page, b[0].page);
  EXPECT_EQ(by_esc.key_wait(3).page, by_exit.key_wait(4).page);
  EXPECT_EQ(bar_item(by_esc.key_wait(3), 6, 5), 2);
}

TEST(MakeMenuDemo, ClosingNote) {
  const Tour t = play(std::string(kEnter) + "esc");
  const Snapshot s = t.after_key(2).at(0);
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.attr_at(1, 1), 31);
  EXPECT_EQ(s.char_at(9, 16), 201);
  EXPECT_EQ(s.char_at(16, 67), 188);
  EXPECT_EQ(s.text_at(10, 18, 44), "Please see the source code and documentation");
  EXPECT_EQ(s.text_at(11, 18, 41), "for how to create and use menu windows in");
  EXPECT_EQ(s.text_at(12, 18, 17), "your programs....");
  EXPECT_TRUE(all_attr(s, 10, 17, 6, 50, 112));
  EXPECT_TRUE(all_blank(s, 13, 17, 3, 50));
  // Three lines written from row 10 leave the cursor on row 13, in column 1 of the screen and not
  // of the window.
  EXPECT_EQ(s.cursor, (Cursor{13, 1}));
  EXPECT_EQ(s.color, 112);
}

// Keys typed ahead: a wait that finds a key already there takes it without a
// snapshot, and the screen it ends is drawn and left at once.
TEST(MakeMenuDemo, KeysTypedAheadPassWithoutWaiting) {
  headless::SnapshotRecorder recorder;
  headless::ScriptedPC pc(kVga, headless::parse_key_script("esc"), recorder);
  // The main menu takes down and Enter, the demo's menu takes Enter, the first selection screen
  // takes x, and 27, which is Esc, leaves the demo's menu. The scripted esc remains for the main
  // menu, the one wait that finds no key ready.
  for (const Key k : {Key::extended(80), Key::ordinary(13), Key::ordinary(13), Key::ordinary('x'), Key::ordinary(27)}) {
    pc.press(k);
  }
  // This has to come before the run, so that the program does not start from state an earlier run
  // left behind.
  demo::reset_program_state();
  const headless::RunResult r = pc.run(demo::run_demo);
  EXPECT_EQ(r.end, headless::RunEnd::kEnded);
  const std::vector<std::string> reasons = reasons_of(recorder.snapshots);
  const std::vector<std::string> expected = {"delay:4",  "delay:3", "delay:4", "delay:4", "delay:4",  // opening
                                             "delay:7",                                               // closing note
                                             "key",                                                   // main menu
                                             "delay:10", "exit"};
  EXPECT_EQ(reasons, expected);
  // Five opening delays and the closing note come first, so the main menu's wait is snapshot 6.
  EXPECT_EQ(bar_item(recorder.snapshots.at(6), 6, 5), 2);
}

}  // namespace
}  // namespace vitrine::demo_test
