// MAKELIST and vitrine::PickList: the window, its rows and position mark,
// the keys and the mouse that move the bar, and the lists refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/dialog/dialog_pc.hpp"
#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using namespace keys;
using test::ch;
using test::Press;
using test::Release;
using test::Step;

// Counts from 1, so an item's text ends in its own list position: numbered(3) gives "Item 1",
// "Item 2" and "Item 3". The expectations below rely on that when they read a row's number as an
// item number. An n of 0 gives an empty list.
std::vector<std::string> numbered(int n, const std::string& word = "Item ") {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) items.push_back(word + std::to_string(i));
  return items;
}

// The tests below name these items by position, so adding or moving one changes their expected
// numbers. Apple (1) and apricot (2) share a letter in different case, Banana (3) is the sole b,
// Kiwi (9) the sole k, and nothing starts with z or a digit. Twelve items are more than the five
// rows of the window most tests use, so the list has to scroll.
const std::vector<std::string> kFruit{"Apple", "apricot", "Banana", "Cherry", "Date",  "Elderberry",
                                      "Fig",   "Grape",   "Kiwi",   "Lemon",  "Mango", "Nectarine"};

// The item under the bar, read off the screen: 0 for none.
int bar_item(const VirtualPC& pc) {
  // r counts the rows between the top and bottom frames. The position comes from the shared LIST
  // block, so the result means something just while the block still describes the list on the
  // screen.
  for (int r = 1; r <= LISTROWS - 2; ++r) {
    const int row = LISTROW + r;
    // Both ends of the interior must carry the bar's attribute, 112, so a bar drawn part of the
    // way across is not taken for one. With LISTTOP 8, a bar on the fifth row gives 8 + 5 - 1 =
    // 12.
    if (pc.attr_at(row, LISTCOL + 1) == 112 && pc.attr_at(row, LISTCOL + LISTWIDTH - 2) == 112) return LISTTOP + r - 1;
  }
  return 0;
}

// What one run of a list gives back: its result, and the trail of the bar that led to it.
struct Pick {
  int choice;
  std::vector<int> bars;  // the item under the bar at each step
};

// The look callback and the steps are set before run(), which does not return until a step ends
// the list. The callback is called ahead of each step, so bars gets one entry per step: Down then
// Enter from item 1 gives {1, 2}. It writes to this function's own p, so another run on the same
// pc needs a look of its own.
Pick pick(test::DialogPC& pc, const PickList& list, const std::vector<Step>& steps) {
  Pick p{};
  pc.look = [&](const test::DialogPC& at) { p.bars.push_back(bar_item(at)); };
  pc.play(steps);
  p.choice = list.run();
  return p;
}

TEST(MakeList, DrawsTheWindowTheRowsAndThePositionMark) {
  // Each case pairs a list with the keys pressed and the glyphs then expected. In the second,
  // seven Downs from item 1 reach item 8, Fig; the window scrolls no further than it must, so
  // items 4 to 8 show with the bar on the last row.
  const struct {
    const char* name;
    PickList list;
    std::vector<Step> keys;  // before Esc
    test::Rows rows;         // the window and its shadow's columns, as drawn when the keys are done
  } cases[] = {
      {"a list longer than its window, the bar on the first item",
       {.items = kFruit, .title = "[ FRUIT ]", .row = 2, .col = 5, .rows = 7, .width = 16},
       {},
       {
           "╔══[ FRUIT ]═══╗  ",
           "║ Apple        █  ",
           "║ apricot      ░  ",
           "║ Banana       ░  ",
           "║ Cherry       ░  ",
           "║ Date         ░  ",
           "╚══════════════╝  ",
       }},
      {"moved down past the window: the rows scroll and the thumb follows",
       {.items = kFruit, .title = "[ FRUIT ]", .row = 2, .col = 5, .rows = 7, .width = 16},
       {kDown, kDown, kDown, kDown, kDown, kDown, kDown},
       {
           "╔══[ FRUIT ]═══╗  ",
           "║ Cherry       ░  ",
           "║ Date         ░  ",
           "║ Elderberry   █  ",
           "║ Fig          ░  ",
           "║ Grape        ░  ",
           "╚══════════════╝  ",
       }},
      {"at the end",
       {.items = kFruit, .row = 2, .col = 5, .rows = 7, .width = 16},
       {kEnd},
       {
           "╔══════════════╗  ",
           "║ Grape        ░  ",
           "║ Kiwi         ░  ",
           "║ Lemon        ░  ",
           "║ Mango        ░  ",
           "║ Nectarine    █  ",
           "╚══════════════╝  ",
       }},
      {"all the items fit: no mark, blank rows below them; long items cut at the frame",
       {.items = {"One", "Two and a half, cut", "Three"},
        .title = "[ 3 ]",
        .row = 10,
        .col = 60,
        .rows = 6,
        .width = 12,
        .border = 1},
       {kDown},
       {
           "┌──[ 3 ]───┐  ",
           "│ One      │  ",
           "│ Two and a│  ",
           "│ Three    │  ",
           "│          │  ",
           "└──────────┘  ",
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    // Blanks in attribute 7 make the shadow's columns read as spaces in the glyph rows, while
    // leaving the shadow's attribute 0 distinct from the background it falls on.
    QFILL(1, 1, 25, 80, 32, 7);
    test::Rows seen;
    std::vector<uint8_t> bar_attrs;
    int looks = 0;
    pc.look = [&](const test::DialogPC& p) {
      // A look comes before each step and Esc is the last step, so look number keys.size() + 1
      // sees the screen after the case's keys have acted and before Esc ends the list. With seven
      // Downs that is the eighth look.
      if (++looks != static_cast<int>(c.keys.size()) + 1) return;
      seen = test::glyph_rows(p, c.list.row, c.list.col, c.list.rows, c.list.width + 2);
    };
    // The case's keys are const, so they are copied before Esc is added. Without that final Esc
    // nothing in the steps would end the list, and Esc is also why run() must return 0.
    std::vector<Step> steps(c.keys.begin(), c.keys.end());
    steps.push_back(kEsc);
    pc.play(steps);
    EXPECT_EQ(c.list.run(), 0);
    EXPECT_EQ(seen, c.rows);
    // The shadow to the right, a row down; the window in its own attribute once the bar is gone.
    EXPECT_TRUE(test::all_attr(pc, c.list.row + 1, c.list.col + c.list.width, c.list.rows - 1, 2, 0));
    // The shadow's bottom part lies on the row under the window and starts two columns in. For the
    // window at row 2, column 5, seven rows by sixteen columns, that is row 9, columns 7 to 22.
    EXPECT_TRUE(test::all_attr(pc, c.list.row + c.list.rows, c.list.col + 2, 1, c.list.width, 0));
    // Read after run() has returned, so this also shows that the window stays on the screen: a
    // caller who wants the old screen back must save it first.
    EXPECT_TRUE(test::all_attr(pc, c.list.row, c.list.col, c.list.rows, c.list.width, FNATTR(15, 1)));
  }
}

TEST(MakeList, TheBarCoversTheInteriorWhileItWaits) {
  test::DialogPC pc;
  // The expectations that matter sit inside the callback, so a list that never waited for a key
  // would pass them by default. The flag, tested at the end, rules that out.
  bool checked = false;
  pc.look = [&](const test::DialogPC& p) {
    // The window's top frame is on row 2, so item 2 is on row 4. The frames stand in columns 5 and
    // 20, which leaves 14 interior cells from column 6; the checks after this one show that the
    // bar touches neither the frames nor the row above.
    EXPECT_TRUE(test::all_attr(p, 4, 6, 1, 14, 112));  // item 2's row, between the frames
    EXPECT_EQ(p.attr_at(4, 5), FNATTR(15, 1));
    EXPECT_EQ(p.attr_at(4, 20), FNATTR(15, 1));
    EXPECT_TRUE(test::all_attr(p, 3, 6, 1, 14, FNATTR(15, 1)));
    checked = true;
  };
  pc.play({kEnter});
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // commas of the initializer would otherwise split the macro's arguments.
  EXPECT_EQ((PickList{.items = kFruit, .row = 2, .col = 5, .rows = 7, .width = 16, .default_item = 2}.run()), 2);
  EXPECT_TRUE(checked);
}

TEST(MakeList, KeysMoveTheBarAndChoose) {
  // 32,767 is the largest int16_t, so with the bar near the end of this list a step such as bar +
  // 5 no longer fits in 16 bits. The cases that use it check that paging and the letter search
  // still stop or wrap correctly there.
  const std::vector<std::string> big = numbered(32767);
  const struct {
    const char* name;
    // A pointer, so that the cases share one copy of the long list; big must therefore outlive the
    // table.
    const std::vector<std::string>* items;
    int16_t start;
    std::vector<Step> keys;
    // Read before the key acts, so the first entry is the starting item and the last is where the
    // bar stood when Enter or Esc came. PgDn moves by the window's five rows and is held at the
    // last item: 1, 6, 11, 12. A letter search starts after the bar and wraps: 'a' from Apple goes
    // to apricot, and 'A' from there back to Apple.
    std::vector<int> bars;  // at each key
    int choice;
  } cases[] = {
      {"down and up", &kFruit, 1, {kDown, kDown, kUp, kEnter}, {1, 2, 3, 2}, 2},
      {"up at the first item stays", &kFruit, 1, {kUp, kEnter}, {1, 1}, 1},
      {"down at the last item stays", &kFruit, 12, {kDown, kEnter}, {12, 12}, 12},
      {"PgDn a window's rows, then stops at the end",
       &kFruit,
       1,
       {kPageDown, kPageDown, kPageDown, kEnter},
       {1, 6, 11, 12},
       12},
      {"PgUp back, then stops at the start", &kFruit, 12, {kPageUp, kPageUp, kPageUp, kEnter}, {12, 7, 2, 1}, 1},
      {"Home and End", &kFruit, 5, {kEnd, kHome, kEnter}, {5, 12, 1}, 1},
      {"a letter: the next item starting with it, either case",
       &kFruit,
       1,
       {ch('a'), ch('A'), ch('a'), kEnter},
       {1, 2, 1, 2},
       2},
      {"a letter from further on goes round the list", &kFruit, 9, {ch('b'), kEnter}, {9, 3}, 3},
      {"a letter that no item starts with does nothing", &kFruit, 4, {ch('z'), ch('9'), kEnter}, {4, 4, 4}, 4},
      {"other keys do nothing", &kFruit, 4, {kLeft, kRight, kF12, kTab, kEnter}, {4, 4, 4, 4, 4}, 4},
      {"Esc chooses none", &kFruit, 3, {kDown, kEsc}, {3, 4}, 0},
      {"an extended key with a letter's code is no letter", &kFruit, 1, {Key::extended('K'), kEnter}, {1, 1}, 1},
      {"32,767 items: PgDn to the end",
       &big,
       1,
       {kPageDown, kPageDown, kEnd, kPageDown, kPageUp, kEnter},
       {1, 6, 11, 32767, 32767, 32762},
       32762},
      {"32,767 items: a letter no item starts with", &big, 32000, {ch('x'), kEnter}, {32000, 32000}, 32000},
      {"32,767 items: the item after the last is the first", &big, 32767, {ch('I'), kEnter}, {32767, 1}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    const Pick p =
        pick(pc, {.items = *c.items, .row = 2, .col = 5, .rows = 7, .width = 16, .default_item = c.start}, c.keys);
    EXPECT_EQ(p.bars, c.bars);
    EXPECT_EQ(p.choice, c.choice);
    // The value form runs through the same shared block as MAKELIST, so the result has to stand
    // there as well as in the return value.
    EXPECT_EQ(LISTCHOICE, c.choice);
    EXPECT_TRUE(LISTITEMS.empty());  // the value's items are not left in the block
  }
}

TEST(MakeList, PgDnOnALongListShowsItsLastWindow) {
  const std::vector<std::string> big = numbered(32767);
  test::DialogPC pc;
  // 32767 / 5 is 6553, so this makes 6554 presses. After k of them the bar is on item 1 + 5k: 6553
  // presses reach 32766, and the last one has a single item left to move and stops at 32767.
  std::vector<Step> keys(32767 / 5 + 1, kPageDown);
  keys.push_back(kEnter);
  const Pick p = pick(pc, {.items = big, .row = 2, .col = 5, .rows = 7, .width = 16}, keys);
  EXPECT_EQ(p.choice, 32767);
  // Entry 6553 is the look ahead of the final PgDn, when the bar is one item short of the end.
  // at() throws if fewer steps were taken than expected, where operator[] would read past the
  // vector.
  EXPECT_EQ(p.bars.at(32767 / 5), 32766);
  // Starts at row 3, below the top frame, and takes 16 columns, so the track is included and the
  // shadow is not.
  EXPECT_EQ(test::glyph_rows(pc, 3, 5, 5, 16), (test::Rows{
                                                   "║ Item 32763   ░",
                                                   "║ Item 32764   ░",
                                                   "║ Item 32765   ░",
                                                   "║ Item 32766   ░",
                                                   "║ Item 32767   █",
                                               }));
  // The last full window of five rows starts at 32767 - 5 + 1.
  EXPECT_EQ(LISTTOP, 32763);
}

TEST(MakeList, AKeyRewritesOnlyTheCellsThatChange) {
  // Five rows of 14 cells; the bar's two passes cost 28 cells a key.
  const struct {
    const char* name;
    Step key;
    // The expected cost. For End, items 26 to 30 replace 1 to 5: four rows change two cells and
    // one row changes one, which makes 9; the thumb leaves one cell of the track and enters
    // another, which makes 2.
    uint64_t cells;
  } cases[] = {
      {"Down inside the window: the bar alone", kDown, 28},
      {"PgDn from items 1-5 to 6-10: a digit a row, two on the last", kPageDown, 28 + 4 + 2},
      // " Item 2" to " Item 27" keeps its 2: one cell.
      {"End: rows 26-30 over 1-5, the thumb from the top to the bottom", kEnd, 28 + 9 + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    std::vector<uint64_t> waits;
    // The count of retrace waits stands in for the count of cells written, one wait to a cell. It
    // is sampled ahead of each step, so the difference between the two samples is the cost of the
    // key alone, without the drawing of the window before it.
    pc.look = [&](const test::DialogPC& p) { waits.push_back(p.machine().counters().retrace_waits); };
    pc.play({c.key, kEsc});
    PickList{.items = numbered(30), .row = 2, .col = 5, .rows = 7, .width = 16}.run();
    // An ASSERT, because the next line indexes both samples.
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[1] - waits[0], c.cells);
  }
}

TEST(MakeList, TheMouseMovesTheBarChoosesAndPages) {
  // Rows 3-7 show items; the track is column 20; the window spans 2-8, 5-20.
  const struct {
    const char* name;
    // Positions are screen row and column. With the list unscrolled, row 5 holds item 5 - 2 = 3.
    // Presses and releases are steps like keys, so each adds an entry to bars.
    std::vector<Step> steps;
    std::vector<int> bars;
    int choice;
  } cases[] = {
      {"a press moves the bar, its release chooses", {Press{5, 10}, Release{5, 10}}, {1, 3}, 3},
      {"a release on another row chooses nothing", {Press{5, 10}, Release{6, 10}, kEnter}, {1, 3, 3}, 3},
      {"a press outside the window is Esc", {kDown, Press{12, 40}}, {1, 2}, 0},
      {"a press on the frame does nothing", {Press{2, 10}, Press{5, 5}, kEnter}, {1, 1, 1}, 1},
      {"the track below the thumb pages down, above it up",
       {Press{7, 20}, Release{7, 10}, Press{3, 20}, kEnter},
       {1, 6, 6, 1},
       1},
      {"a click on the track pages once, its release no further", {Press{7, 20}, Release{7, 20}, kEnter}, {1, 6, 6}, 6},
      {"a second press while the button is down counts nothing", {Press{7, 20}, Press{3, 20}, kEnter}, {1, 6, 6}, 6},
      {"a press on a row past the last item does nothing", {kEnd, Press{8, 10}, kEnter}, {1, 12, 12}, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    // The mouse needs both halves: one plugged into the machine here, and .mouse = 1 in the list
    // below.
    pc.plug_in_mouse();
    const Pick p = pick(pc, {.items = kFruit, .row = 2, .col = 5, .rows = 7, .width = 16, .mouse = 1}, c.steps);
    EXPECT_EQ(p.bars, c.bars);
    EXPECT_EQ(p.choice, c.choice);
  }
}

TEST(MakeList, BothFacesAreTheSameList) {
  const PickList list{.items = kFruit,
                      .title = "[ F ]",
                      .row = 4,
                      .col = 30,
                      .rows = 9,
                      .width = 20,
                      .attr = FNATTR(0, 3),
                      .border = 1,
                      .shadow = 1,
                      .zoom = 1,
                      .default_item = 3};
  // Traced from item 3 with seven rows showing: Down to 4, 'k' to Kiwi at 9, PgDn held at 12, Up
  // to 11, and Enter chooses 11.
  const std::vector<Step> keys{kDown, ch('k'), kPageDown, kUp, kEnter};
  // Runs either form on a fresh machine with the same backdrop and keys, and gathers what can be
  // compared: the result, the screen, the clock and the block's leftovers. make_tuple copies the
  // globals, which matters because the second run overwrites them; a tuple of references would
  // compare the block with itself.
  auto run = [&](auto call) {
    test::DialogPC pc;
    QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));
    pc.play(keys);
    const int choice = call();
    return std::make_tuple(choice, test::page(pc), pc.now(), LISTTOP, LISTKEY, WROW, WCOL, WROWS, WCOLS, WATTR);
  };
  const auto by_hand = run([] {
    // The block is global and keeps whatever an earlier test put there, so the fields are set here
    // one by one, including those that the value form leaves at a default, such as LISTMOUSE.
    LISTITEMS = kFruit;
    LISTCOUNT = static_cast<int16_t>(kFruit.size());
    LISTTITLE = "[ F ]";
    LISTROW = 4, LISTCOL = 30, LISTROWS = 9, LISTWIDTH = 20, LISTATTR = FNATTR(0, 3), LISTBORDER = 1;
    LISTSHADOW = 1, LISTZOOM = 1, LISTDEFAULT = 3, LISTMOUSE = 0, LISTCHOICE = 0;
    MAKELIST();
    return static_cast<int>(LISTCHOICE);
  });
  const auto by_value = run([&] { return list.run(); });
  EXPECT_EQ(std::get<0>(by_value), 11);
  // The clock is part of the comparison, so the two forms must also take the same time, not just
  // end with the same picture. EXPECT_TRUE keeps a mismatch from printing the whole page.
  EXPECT_TRUE(by_hand == by_value);
}

TEST(MakeList, TheScreenUnderASavedScreenComesBack) {
  test::DialogPC pc;
  QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));
  QPRINTC(12, 1, 80, "underneath", FNATTR(14, 1));
  const std::vector<uint8_t> before = test::page(pc);
  {
    // Made after the backdrop is drawn and before the list, and it restores when the scope closes,
    // so the comparison has to stand outside the braces. The printed word lies under the list's
    // rows 6 to 17, which makes a missing restore show.
    const SavedScreen saved;
    pc.play({kDown, kEnter});
    EXPECT_EQ((PickList{.items = kFruit, .row = 6, .col = 30, .rows = 12, .width = 22, .shadow = 1}.run()), 2);
  }
  EXPECT_TRUE(test::page(pc) == before);
}

TEST(MakeList, BadListsThrowBeforeAnythingIsDrawn) {
  // One more than an int16_t count can hold.
  const std::vector<std::string> too_many = numbered(32768);
  const struct {
    const char* name;
    // The edges count the shadow too. Row 10 with 16 rows ends on row 25 and puts the shadow on
    // row 26; column 40 with width 40 ends on 79 and needs 80 and 81; a left shadow at column 2
    // would need column 0.
    PickList list;
  } cases[] = {
      {"no items", {}},
      {"more than 32,767 items", {.items = too_many}},
      {"a default item beyond them", {.items = kFruit, .default_item = 13}},
      {"fewer than 3 rows", {.items = kFruit, .rows = 2}},
      {"fewer than 5 columns", {.items = kFruit, .width = 4}},
      {"below the screen with its shadow", {.items = kFruit, .row = 10, .rows = 16}},
      {"past column 80 with its shadow", {.items = kFruit, .col = 40, .width = 40}},
      {"a left shadow off the screen", {.items = kFruit, .col = 2, .shadow = 1}},
      {"row 0", {.items = kFruit, .row = 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    // A marker: if it is still 99 after the throw, run() refused the list before it filled the
    // shared block. The counters are reset just before the call, so zero waits means that nothing
    // was drawn.
    LISTCOUNT = 99;
    pc.reset_counters();
    EXPECT_THROW(c.list.run(), std::invalid_argument);
    EXPECT_EQ(pc.counters().retrace_waits, 0u);
    EXPECT_EQ(LISTCOUNT, 99);
  }
}

TEST(MakeList, ABlockBeyondItsItemsNeverLeavesTheScreen) {
  // The routine validates nothing; a block that says more items than it
  // holds reads the rest as empty, and none at all still returns.
  const struct {
    const char* name;
    int16_t count;
    int16_t choice;
  } cases[] = {{"more than the array", 40, 2}, {"none", 0, 0}, {"negative", -5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    const std::vector<std::string> items = numbered(3);
    LISTITEMS = items;
    // Set apart from the three items above, so the count can disagree with what the array holds.
    LISTCOUNT = c.count;
    LISTTITLE.clear();
    LISTROW = 2, LISTCOL = 5, LISTROWS = 7, LISTWIDTH = 16, LISTATTR = 31, LISTBORDER = 2, LISTSHADOW = 0;
    LISTZOOM = 0, LISTDEFAULT = 0, LISTMOUSE = 0, LISTCHOICE = 0;
    // With a count of 40, End goes to 40 and Up to 39, so Enter chooses count - 1 even though just
    // three items exist. With a count of zero or less there is nothing to choose and the result is
    // 0.
    pc.play({kPageDown, kEnd, kUp, kEnter});
    MAKELIST();
    // This test fills the block directly, so it empties the items itself instead of leaving them
    // for the tests that follow.
    LISTITEMS = {};
    EXPECT_EQ(LISTCHOICE, c.count > 0 ? c.count - 1 : 0);
  }
}

}  // namespace
}  // namespace vitrine
