// MAKEMENU: layout, keys, wrap-around and the persistence of CHOICE.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

// Drives MAKEMENU with queued keys on a headless PC and checks what it drew, where the bar stood
// at the key waits and what it left in the global menu variables. The fixture fills the shared
// menu block anew before each test, because tests overwrite parts of it and MAKEMENU reads its
// input from there. A test queues its keys first, then calls MAKEMENU, and the PC records the bar
// as each wait begins. The list of recorded bar positions therefore has one entry for each key,
// the closing Enter or Esc included.
constexpr Key kUp = Key::extended(72);
constexpr Key kDown = Key::extended(80);
constexpr Key kLeft = Key::extended(75);
constexpr Key kRight = Key::extended(77);
constexpr Key kEnter = Key::ordinary(13);
constexpr Key kEsc = Key::ordinary(27);
constexpr Key kF1 = Key::extended(59);

// The cast keeps a char above 127 from turning negative where char is signed.
Key ch(char c) { return Key::ordinary(static_cast<uint8_t>(c)); }

// A VirtualPC that notes the bar's row at every key wait.
class MenuPC : public VirtualPC {
 public:
  std::vector<int> bars;

 protected:
  void keyboard_idle(Machine& pc) override {
    // Recorded before the base class handles the wait, so the entry shows the bar as the previous
    // key left it.
    bars.push_back(bar_row());
    VirtualPC::keyboard_idle(pc);
  }

 private:
  int bar_row() const {
    // The cap of 23 bounds the scan when a test sets ITEMCOUNT to something like 32767; a count of
    // 0 or less skips the loop and gives 0.
    for (int item = 1; item <= ITEMCOUNT && item <= 23; ++item) {
      const int row = MENUROW + item;
      // Both ends of the interior must be black on grey: with column 20 and width 40 those are
      // columns 21 and 58, just inside the frame.
      if (attr_at(row, MENUCOL + 1) == 112 && attr_at(row, MENUCOL + MENUWIDTH - 2) == 112) return item;
    }
    return 0;
  }
};

class MakeMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    Menu{.items = {"MakeWindow Demo", "MakeMenu Demo", "Save and Restore Demo", "Miscellaneous Utilities", "Exit"},
         .title = "[ VITRIN30 DEMO ]",
         .row = 5,
         .col = 20,
         .width = 40}
        .fill_block();
    // A nonzero CHOICE would win over DEFAULTITEM, so one left by an earlier test would move the
    // starting bar.
    CHOICE = 0;
    // Attribute 112 differs from the window's 31 and the shadow's 0, which lets Layout see where
    // both end. It equals the bar's, so bar_row() must look at item rows only.
    QFILL(1, 1, 25, 80, 32, 112);
  }
  // Runs the menu on the keys; the bar's item at each key wait.
  std::vector<int> run(std::initializer_list<Key> keys) {
    // Cleared so that a test can call run() twice and see only the second call's waits. The last
    // key must be one that ends the menu.
    pc.bars.clear();
    for (Key k : keys) pc.queue(k);
    MAKEMENU();
    return pc.bars;
  }
  MenuPC pc;
};

TEST_F(MakeMenu, Layout) {
  run({kEnter});
  // 42 columns are the window's 40 and two to its right. The 17-character title starts at (20 +
  // 59) / 2 - 17 / 2 = 39 - 8 = column 31, leaving 10 line characters before it and 11 after.
  EXPECT_EQ(test::glyphs(pc, 5, 20, 42), "╔══════════[ VITRIN30 DEMO ]═══════════╗  ");
  // Items centre on (20 + 60) / 2 = 40, so 15 characters start at 40 - 7 = 33 and the four of
  // "Exit" at 40 - 2 = 38.
  EXPECT_EQ(pc.text_at(6, 33, 15), "MakeWindow Demo");
  EXPECT_EQ(pc.text_at(7, 34, 13), "MakeMenu Demo");
  EXPECT_EQ(pc.text_at(8, 30, 21), "Save and Restore Demo");
  EXPECT_EQ(pc.text_at(9, 29, 23), "Miscellaneous Utilities");
  EXPECT_EQ(pc.text_at(10, 38, 4), "Exit");
  EXPECT_EQ(test::glyphs(pc, 11, 20, 42), "╚══════════════════════════════════════╝  ");
  EXPECT_TRUE(test::all_attr(pc, 5, 20, 7, 40, 31));  // no bar after Enter
  EXPECT_TRUE(test::all_attr(pc, 6, 60, 6, 2, 0));    // right shadow
  EXPECT_TRUE(test::all_attr(pc, 12, 22, 1, 40, 0));
  // The bottom shadow starts two columns in from the window's left edge, at 22, so column 21 keeps
  // the background.
  EXPECT_EQ(pc.attr_at(12, 21), 112);
}

TEST_F(MakeMenu, BarCoversTheInteriorWidthInBlackOnGreyWhileItWaits) {
  // No key is queued, so the wait runs into this limit and throws, leaving the screen as it stood
  // with the bar drawn.
  pc.idle_frame_limit = 5;
  EXPECT_THROW(MAKEMENU(), KeyboardStarved);  // it waits with the bar on item 1
  EXPECT_TRUE(test::all_attr(pc, 6, 21, 1, 38, 112));
  EXPECT_EQ(pc.attr_at(6, 20), 31);
  EXPECT_EQ(pc.attr_at(6, 59), 31);
  EXPECT_EQ(pc.text_at(6, 33, 15), "MakeWindow Demo");  // the characters stay
  EXPECT_TRUE(test::all_attr(pc, 7, 21, 4, 38, 31));
}

// The letters H, P, K and M have the codes 72, 80, 75 and 77, the same numbers as the arrows' scan
// codes, and the cases expect ordinary and extended keys of one code to act alike. In "minus and
// plus" the bar goes from 2 to 1, wraps to 5, and wraps back to 1.
TEST_F(MakeMenu, KeysMoveTheBar) {
  const struct {
    const char* name;
    int16_t start;
    std::vector<Key> keys;
    std::vector<int> bars;  // the bar at each wait
    int16_t choice;
  } cases[] = {
      {"down arrow", 0, {kDown, kEnter}, {1, 2}, 2},
      {"right arrow is down", 0, {kRight, kRight, kEnter}, {1, 2, 3}, 3},
      {"up arrow wraps from the first to the last", 0, {kUp, kEnter}, {1, 5}, 5},
      {"left arrow is up", 3, {kLeft, kEnter}, {3, 2}, 2},
      {"down wraps from the last to the first", 5, {kDown, kEnter}, {5, 1}, 1},
      {"minus and plus", 2, {ch('-'), ch('-'), ch('+'), kEnter}, {2, 1, 5, 1}, 1},
      {"keypad digits", 1, {ch('2'), ch('6'), ch('8'), ch('4'), ch('4'), kEnter}, {1, 2, 3, 2, 1, 5}, 5},
      {"H, K, P, M typed are arrows", 1, {ch('P'), ch('M'), ch('H'), ch('K'), kEnter}, {1, 2, 3, 2, 1}, 1},
      {"h, k, p, m do nothing", 2, {ch('h'), ch('k'), ch('p'), ch('m'), kEnter}, {2, 2, 2, 2, 2}, 2},
      {"other keys redraw the bar in place", 4, {ch('a'), ch(' '), kF1, kEnter}, {4, 4, 4, 4}, 4},
      {"an extended key with scan code 13 is Enter", 3, {Key::extended(13)}, {3}, 3},
      {"an extended key with scan code 27 is Esc", 3, {Key::extended(27)}, {3}, 0},
      {"an extended key with the code of - moves up", 3, {Key::extended('-'), kEnter}, {3, 2}, 2},
      {"Esc whatever the bar", 4, {kDown, kEsc}, {4, 5}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHOICE = c.start;
    pc.bars.clear();
    // Queued by hand because run() takes an initializer list, which a vector cannot be passed as.
    for (Key k : c.keys) pc.queue(k);
    MAKEMENU();
    EXPECT_EQ(pc.bars, c.bars);
    EXPECT_EQ(CHOICE, c.choice);
  }
}

TEST_F(MakeMenu, StartingItem) {
  const struct {
    const char* name;
    int16_t choice, default_item;
    int bar;
  } cases[] = {
      {"CHOICE 0, DEFAULTITEM 1", 0, 1, 1},
      {"DEFAULTITEM 0 stands for item 1", 0, 0, 1},
      {"DEFAULTITEM 3", 0, 3, 3},
      {"a nonzero CHOICE wins", 3, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHOICE = c.choice;
    DEFAULTITEM = c.default_item;
    // The braces make a vector holding the one value c.bar; parentheses would make c.bar zeros.
    EXPECT_EQ(run({kEnter}), std::vector<int>{c.bar});
  }
}

TEST_F(MakeMenu, ChoicePersistsIntoTheNextCall) {
  run({kDown, kDown, kEnter});
  EXPECT_EQ(CHOICE, 3);
  // run() does not reset CHOICE, so the 3 from the first call must beat this 5.
  DEFAULTITEM = 5;
  EXPECT_EQ(run({kEnter}), std::vector<int>{3});
}

TEST_F(MakeMenu, EnterLeavesTheMenuWithoutTheBarAndTheWorkingVariablesSet) {
  run({kDown, kEnter});
  EXPECT_EQ(CHOICE, 2);
  EXPECT_TRUE(test::all_attr(pc, 7, 21, 1, 38, 31));
  // One past the five items.
  EXPECT_EQ(MENUINDEX, 6);
  EXPECT_EQ(MENUKEY, "\r");
  // The record still describes the menu window.
  EXPECT_EQ(WROW, 5);
  // Five item rows and two frame rows.
  EXPECT_EQ(WROWS, 7);
}

TEST_F(MakeMenu, OneItemStaysPut) {
  ITEMCOUNT = 1;
  MENUITEMS[1] = "Only";
  // With one item, down and up both wrap onto it. The parentheses keep the commas in the braces
  // from splitting the macro's arguments.
  EXPECT_EQ(run({kDown, kUp, ch('+'), kEnter}), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(CHOICE, 1);
}

TEST_F(MakeMenu, ItemsCentreOnTheirOwnRule) {
  // Items centre between the left frame and the column right of the right
  // frame; the title between the frames.
  MENUWIDTH = 41;
  MENUTITLE = "[ T ]";
  ITEMCOUNT = 1;
  MENUITEMS[1] = "ab";
  run({kEnter});
  EXPECT_EQ(pc.text_at(6, 39, 2), "ab");     // (20 + 61) / 2 - 1
  EXPECT_EQ(pc.text_at(5, 38, 5), "[ T ]");  // (20 + 60) / 2 - 2
}

TEST_F(MakeMenu, ItemsBeyondTheBlockReadEmptyAndFewItemsDoNotHang) {
  const struct { int16_t count; } cases[] = {{kMenuCapacity + 5}, {0}, {-3}, {32767}, {-32768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Set directly in the block, since Menu itself refuses no items or more than kMenuCapacity.
    ITEMCOUNT = c.count;
    CHOICE = 0;
    // Down and Up try the wrap in both directions even where there is no item to land on; Esc then
    // has to end the menu with CHOICE 0.
    run({kDown, kUp, kEsc});
    EXPECT_EQ(CHOICE, 0);
  }
}

}  // namespace
}  // namespace vitrine
