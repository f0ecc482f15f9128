// vitrine::Menu: the same menu as a hand-filled block and MAKEMENU, and the
// menus it refuses.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using namespace keys;

// What a menu leaves behind that a caller could see.
struct Outcome {
  std::array<uint8_t, kPageBytes> page{};
  Cursor cursor;
  // Emulated time, so two menus compare equal only if their drawing and waiting also took equally
  // long.
  Nanos time = 0;
  int choice = 0;
  // Items count from 1, hence the extra element for slot 0.
  std::array<std::string, kMenuCapacity + 1> items;
  std::vector<int> block;  // the integers of the menu block and the window record
  std::string title, key;
  // Defaulted, so a field added to the struct joins the comparison by itself.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Apart from the page, cursor and clock, the values come from globals, so this must run before the
// next menu overwrites them.
Outcome outcome_of(const VirtualPC& pc, int choice) {
  Outcome o;
  std::copy_n(pc.machine().page0().begin(), kPageBytes, o.page.begin());
  o.cursor = pc.cursor();
  o.time = pc.now();
  o.choice = choice;
  o.items = MENUITEMS;
  o.block = {ITEMCOUNT, MENUROW,   MENUCOL, MENUWIDTH, MENUATTR, MENUBORDER, MENUSHADOW, MENUZOOM, DEFAULTITEM,
             CHOICE,    MENUINDEX, WROW,    WCOL,      WROWS,    WCOLS,      WATTR,      MENUMOUSE};
  o.title = MENUTITLE;
  o.key = MENUKEY;
  return o;
}

// What an earlier menu left in the block, and a screen to draw over.
void leave_a_previous_menu() {
  // Slots past the new menu's last item keep "stale" when filled by hand, so the comparison
  // demands that Menu leave them alone too.
  MENUITEMS.fill("stale");
  ITEMCOUNT = 9;
  MENUTITLE = "[ OLD ]";
  // The odd values make a field that Menu forgets to set show up as a difference from the
  // hand-filled block.
  MENUROW = MENUCOL = MENUWIDTH = MENUATTR = MENUBORDER = MENUSHADOW = MENUZOOM = 7;
  // A leftover CHOICE of 4 would override the default item, so both ways of filling the block have
  // to clear it.
  DEFAULTITEM = CHOICE = MENUMOUSE = 4;
  QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));
}

// The menu as a caller of MAKEMENU describes it.
void fill_by_hand(const Menu& m) {
  // The vector counts from 0 and the block from 1. Nothing is checked here, so the caller must
  // pass at most kMenuCapacity items.
  for (size_t i = 0; i < m.items.size(); ++i) MENUITEMS[i + 1] = m.items[i];
  ITEMCOUNT = static_cast<int16_t>(m.items.size());
  MENUTITLE = m.title;
  MENUROW = m.row;
  MENUCOL = m.col;
  MENUWIDTH = m.width;
  MENUATTR = m.attr;
  MENUBORDER = m.border;
  MENUSHADOW = m.shadow;
  MENUZOOM = m.zoom;
  DEFAULTITEM = m.default_item;
  MENUMOUSE = m.mouse;
  CHOICE = 0;
}

std::vector<std::string> numbered(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// Each case runs twice from the same starting state, once through MAKEMENU on a hand-filled block
// and once through Menu::run(), and everything a caller could see must match. In the zoomed case
// the bar starts on 3 and three ups take it to 2, 1 and round to 4.
TEST(Menu, RunIsMakeMenuOnAHandFilledBlock) {
  const struct {
    const char* name;
    Menu menu;
    std::vector<Key> keys;
    int choice;
  } cases[] = {
      {"the defaults",
       {.items = {"MakeWindow Demo", "MakeMenu Demo", "Exit"}, .title = "[ MENU ]"},
       {kDown, kEnter},
       2},
      {"zoomed, left shadow, starting on item 3",
       {.items = numbered(4),
        .title = "[ Z ]",
        .row = 3,
        .col = 10,
        .width = 31,
        .attr = FNATTR(0, 3),
        .border = 1,
        .shadow = 1,
        .zoom = 1,
        .default_item = 3},
       {kUp, kUp, kUp, kEnter},
       4},
      {"taking the mouse, where there is none", {.items = numbered(2), .mouse = 1}, {kDown, kEnter}, 2},
      {"frameless, one item, Esc", {.items = {"Only"}, .border = 0, .shadow = 0}, {kDown, kEsc}, 0},
      {"default item 0 stands for 1", {.items = numbered(3), .default_item = 0}, {Key::ordinary('+'), kEnter}, 2},
      {"as many items as the block holds, the screen's height",
       {.items = numbered(kMenuCapacity), .row = 1, .width = 12, .shadow = 0},
       {kUp, kEnter},
       kMenuCapacity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = [&](auto menu_call) {
      // A new PC for each run gives both the same clock, cursor and empty key queue. It must exist
      // before the stale menu is left, because that also paints the screen.
      VirtualPC pc;
      leave_a_previous_menu();
      for (Key k : c.keys) pc.queue(k);
      const int choice = menu_call();
      return outcome_of(pc, choice);
    };
    const Outcome by_hand = run([&] {
      fill_by_hand(c.menu);
      MAKEMENU();
      return static_cast<int>(CHOICE);
    });
    const Outcome by_value = run([&] { return c.menu.run(); });
    // Both results are held against the expected choice, since two equally wrong runs would agree
    // with each other.
    EXPECT_EQ(by_hand.choice, c.choice);
    EXPECT_EQ(by_value.choice, c.choice);
    EXPECT_EQ(by_value.cursor, by_hand.cursor);
    EXPECT_EQ(by_value.time, by_hand.time);
    // The page is compared inside EXPECT_TRUE so that a failure does not print its bytes. The
    // separate checks before the whole comparison tell which part differs.
    EXPECT_TRUE(by_value.page == by_hand.page);
    EXPECT_TRUE(by_value == by_hand) << "the menu block or the window record differ";
  }
}

TEST(Menu, NoItemsOrMoreThanTheBlockHoldsIsAnErrorBeforeAnythingIsTouched) {
  for (const int count : {0, kMenuCapacity + 1, 100}) {
    SCOPED_TRACE(count);
    VirtualPC pc;
    leave_a_previous_menu();
    // Taken after the stale menu is in place, so a single block variable, screen cell or tick of
    // the clock changed before the throw is noticed.
    const Outcome before = outcome_of(pc, 0);
    const Menu menu{.items = numbered(count)};
    // No key is queued: the error has to come before the menu waits for one.
    EXPECT_THROW(menu.run(), std::length_error);
    EXPECT_THROW(menu.fill_block(), std::length_error);
    EXPECT_TRUE(outcome_of(pc, 0) == before);
  }
}

TEST(Menu, DefaultItemOutsideTheItemsIsAnErrorBeforeAnythingIsTouched) {
  // With three items the range is 0 to 3, so -1 and 4 are the nearest values outside it, and the
  // last two are the limits of int16_t.
  for (const int16_t item : {int16_t{-1}, int16_t{-5}, int16_t{4}, int16_t{32767}, int16_t{-32768}}) {
    SCOPED_TRACE(item);
    VirtualPC pc;
    leave_a_previous_menu();
    const Outcome before = outcome_of(pc, 0);
    const Menu menu{.items = numbered(3), .default_item = item};
    // Should the menu open after all, this Enter ends it, and the test fails for want of an
    // exception instead of starving at the keyboard.
    pc.queue(kEnter);
    EXPECT_THROW(menu.run(), std::out_of_range);
    EXPECT_THROW(menu.fill_block(), std::out_of_range);
    EXPECT_TRUE(outcome_of(pc, 0) == before);
  }
}

TEST(Menu, EveryDefaultItemInRangeIsChosenWithEnter) {
  for (const int16_t item : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{3}}) {
    SCOPED_TRACE(item);
    VirtualPC pc;
    pc.queue(kEnter);
    // Default item 0 starts on item 1, so Enter returns 1 for it and the item itself otherwise.
    EXPECT_EQ((Menu{.items = numbered(3), .default_item = item}.run()), item == 0 ? 1 : item);
  }
}

}  // namespace
}  // namespace vitrine
