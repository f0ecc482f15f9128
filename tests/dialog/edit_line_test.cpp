// EDITLINE and vitrine::InputLine: the field drawn, the keys that edit it,
// the text they give, and what it leaves on the screen.

#include <gtest/gtest.h>

#include <optional>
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
using test::typed;

std::string repeated(std::string_view pattern, size_t n) {
  std::string out;
  while (out.size() < n) out += pattern;
  out.resize(n);
  return out;
}

// A screen with something under the field to cover.
void scenery() { QFILL(1, 1, 25, 80, 176, FNATTR(1, 7)); }

struct Edit {
  std::optional<std::string> text;
  std::vector<int> cursor_cols;  // where the cursor stood at each key
};

Edit edit(test::DialogPC& pc, const InputLine& line, const std::vector<Step>& steps) {
  Edit e;
  pc.look = [&](const test::DialogPC& p) { e.cursor_cols.push_back(p.cursor().row == line.row ? p.cursor().col : 0); };
  pc.play(steps);
  e.text = line.run();
  return e;
}

TEST(EditLine, DrawsTheFieldAndItsTextWhereverItIs) {
  const struct {
    const char* name;
    InputLine line;
    std::string cells;  // the field's cells once drawn
    int cursor_col;
  } cases[] = {
      {"short text at the start", {.row = 5, .col = 10, .width = 12, .text = "Hello"}, "Hello       ", 15},
      {"empty, at the screen's right edge", {.row = 25, .col = 71, .width = 10}, "          ", 71},
      {"longer than the field: its end shown, the cursor after it",
       {.row = 1, .col = 1, .width = 8, .text = "abcdefghijkl"},
       "fghijkl ",
       8},
      {"one cell", {.row = 12, .col = 40, .width = 1, .text = "xyz"}, " ", 40},
      {"exactly as long as the field", {.row = 3, .col = 3, .width = 5, .text = "12345"}, "2345 ", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    scenery();
    const Edit e = edit(pc, c.line, {kEnter});
    EXPECT_EQ(pc.text_at(c.line.row, c.line.col, c.line.width), c.cells);
    EXPECT_TRUE(test::all_attr(pc, c.line.row, c.line.col, 1, c.line.width, FNATTR(15, 1)));
    // Nothing beside it is touched.
    if (c.line.col > 1) {
      EXPECT_EQ(pc.char_at(c.line.row, c.line.col - 1), 176);
    }
    if (c.line.col + c.line.width <= 80) {
      EXPECT_EQ(pc.char_at(c.line.row, c.line.col + c.line.width), 176);
    }
    EXPECT_EQ(e.cursor_cols, std::vector<int>{c.cursor_col});
    EXPECT_EQ(pc.cursor(), (Cursor{1, 1}));  // put back where it was
  }
}

TEST(EditLine, KeysEditTheText) {
  const std::string paste = repeated("The quick brown fox. ", 500);
  const struct {
    const char* name;
    std::string start;
    int16_t max;
    std::vector<Step> keys;
    std::optional<std::string> text;
  } cases[] = {
      {"typing at the end", "ab", 40, typed("cd") + std::vector<Step>{kEnter}, "abcd"},
      {"typing at the start", "world", 40, std::vector<Step>{kHome} + typed("hello ") + std::vector<Step>{kEnter},
       "hello world"},
      {"Backspace at the start does nothing", "abc", 40, {kHome, kBackspace, kEnter}, "abc"},
      {"Backspace at the end", "abc", 40, {kBackspace, kBackspace, kEnter}, "a"},
      {"Delete at the start", "abc", 40, {kHome, kDelete, kEnter}, "bc"},
      {"Delete at the end does nothing", "abc", 40, {kDelete, kEnter}, "abc"},
      {"Left, Right and a character between", "ac", 40, {kLeft, ch('b'), kRight, kRight, ch('d'), kEnter}, "abcd"},
      {"Left at the start and Right at the end stay", "ab", 40, {kRight, kHome, kLeft, ch('<'), kEnter}, "<ab"},
      {"Ctrl-Left to the start of words",
       "one two  three",
       40,
       {kCtrlLeft, ch('1'), kCtrlLeft, kCtrlLeft, ch('2'), kCtrlLeft, kCtrlLeft, ch('3'), kEnter},
       "3one 2two  1three"},
      {"Ctrl-Right to the start of the next word, then the end",
       "one two  three",
       40,
       {kHome, kCtrlRight, ch('A'), kCtrlRight, ch('B'), kCtrlRight, ch('C'), kEnter},
       "one Atwo  BthreeC"},
      {"Insert to overtype in the middle", "abcdef", 40,
       std::vector<Step>{kHome, kRight, kInsert} + typed("XY") + std::vector<Step>{kInsert, ch('z'), kEnter},
       "aXYzdef"},
      {"overtype at the end adds", "abc", 40,
       std::vector<Step>{kInsert} + typed("de") + std::vector<Step>{kInsert, kEnter}, "abcde"},
      {"a full text takes no more, inserted or overtyped at its end", "abcd", 5,
       std::vector<Step>{ch('e'), ch('f'), kInsert, ch('g'), kHome, ch('X'), kInsert, ch('Y'), kEnter}, "Xbcde"},
      {"control characters and other keys are not text",
       "ab",
       40,
       {Key::ordinary(1), Key::ordinary(127), kF12, kUp, kPageDown, Key::extended('x'), kTab, kEnter},
       "ab"},
      {"the PC's own letters and signs are text", "", 40, {ch('\x82'), ch('\xe1'), ch('\xfe'), kEnter}, "\x82\xe1\xfe"},
      {"Esc gives nothing back", "keep", 40,
       std::vector<Step>{kHome, kDelete} + typed("lost") + std::vector<Step>{kEsc}, std::nullopt},
      {"Enter at once gives the text as it was", "as it was", 40, {kEnter}, "as it was"},
      {"a paste of 500 characters", "", 600, typed(paste.substr(0, 500)) + std::vector<Step>{kEnter},
       paste.substr(0, 500)},
      {"a paste beyond the most it holds", "", 255, typed(paste.substr(0, 500)) + std::vector<Step>{kEnter},
       paste.substr(0, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    EDITINSERT = 1;
    const Edit e = edit(pc, {.row = 10, .col = 20, .width = 30, .max_length = c.max, .text = c.start}, c.keys);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(EDITTEXT, c.text.value_or(c.start));
    if (c.text && c.text->size() < 30) {
      EXPECT_EQ(pc.text_at(10, 20, 30), *c.text + std::string(30 - c.text->size(), ' '));  // the field shows it
    }
  }
  EDITINSERT = 1;
}

TEST(EditLine, ATextLongerThanTheFieldScrollsToKeepTheCursorInIt) {
  const struct {
    const char* name;
    std::vector<Step> keys;  // then Enter
    std::string cells;       // the field's 10 cells before Enter
    int cursor_col;          // the field starts at column 31
  } cases[] = {
      {"typed past the width", typed("abcdefghijklmno"), "ghijklmno ", 40},
      {"then Home", typed("abcdefghijklmno") + std::vector<Step>{kHome}, "abcdefghij", 31},
      {"Home, then Right past the last cell",
       typed("abcdefghijklmno") + std::vector<Step>{kHome, kRight, kRight, kRight, kRight, kRight, kRight, kRight,
                                                    kRight, kRight, kRight, kRight},
       "cdefghijkl", 40},
      {"End after Home", typed("abcdefghijklmno") + std::vector<Step>{kHome, kEnd}, "ghijklmno ", 40},
      {"Backspaces bring the start back into view",
       typed("abcdefghijklmno") +
           std::vector<Step>{kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace},
       "abcdefghi ", 40},
      {"a click on a cell puts the cursor there",
       typed("abcdefghijklmno") + std::vector<Step>{kHome, Press{7, 34}, Release{7, 34}, ch('_')}, "abc_defghi", 35},
      {"a click beyond the text puts the cursor at its end", typed("abc") + std::vector<Step>{kHome, Press{7, 39}},
       "abc       ", 34},
      {"a click off the field does nothing", typed("abc") + std::vector<Step>{kHome, Press{8, 34}, Press{7, 41}},
       "abc       ", 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    pc.plug_in_mouse();
    EDITINSERT = 1;
    const InputLine line{.row = 7, .col = 31, .width = 10, .mouse = 1};
    std::string cells;
    int cursor_col = 0;
    pc.look = [&](const test::DialogPC& p) {
      cells = p.text_at(7, 31, 10);
      cursor_col = p.cursor().col;
    };
    pc.play(c.keys + std::vector<Step>{kEnter});
    line.run();
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(cursor_col, c.cursor_col);
  }
}

TEST(EditLine, AKeyRewritesOnlyTheCellsThatChange) {
  const struct {
    const char* name;
    Step key;
    uint64_t cells;
  } cases[] = {
      {"a character at the end", ch('x'), 1},
      {"a cursor move", kLeft, 0},
      {"Insert", kInsert, 0},
      {"Backspace at the end", kBackspace, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    EDITINSERT = 1;
    uint64_t before = 0, after = 0;
    int looked = 0;
    pc.look = [&](const test::DialogPC& p) { (looked++ == 0 ? before : after) = p.machine().counters().retrace_waits; };
    pc.play({c.key, kEnter});
    InputLine{.row = 3, .col = 3, .width = 20, .text = "abcdef"}.run();
    EXPECT_EQ(after - before, c.cells);
  }
  // In the middle, what follows the cursor moves along.
  test::DialogPC pc;
  EDITINSERT = 1;
  pc.play({kHome, kRight, ch('x'), kEnter});
  InputLine{.row = 3, .col = 3, .width = 20, .text = "abcdef"}.run();
  EXPECT_EQ(pc.counters().retrace_waits, 20u + 6);  // the field, then "xbcdef" over "bcdef "
  EDITINSERT = 1;
}

TEST(EditLine, TheCursorsLinesShowInsertAndOvertypeAndComeBackAsTheyWere) {
  const struct {
    const char* name;
    const DisplayProfile& profile;
    uint8_t first, last;                     // set before, or the BIOS's own
    std::vector<std::pair<int, int>> lines;  // at each key: first and last scan line
  } cases[] = {
      {"the colour BIOS's underline, then the lower half", kVga, 0, 0, {{6, 7}, {4, 7}, {6, 7}}},
      {"the monochrome BIOS's underline", kMda, 0, 0, {{11, 12}, {6, 12}, {11, 12}}},
      {"a block the program chose stays while inserting", kCga, 0, 7, {{0, 7}, {4, 7}, {0, 7}}},
      {"a hidden cursor shows while inserting", kEga, 0x20 | 6, 7, {{6, 7}, {4, 7}, {6, 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc(c.profile);
    EDITINSERT = 1;
    if (c.first != 0 || c.last != 0) {
      pc.machine().bios.cursor_start = c.first;
      pc.machine().bios.cursor_end = c.last;
    }
    const uint8_t first = pc.machine().bios.cursor_start, last = pc.machine().bios.cursor_end;
    pc.machine().bios.cursors[0] = {30, 90};  // off the screen: hidden
    std::vector<std::pair<int, int>> seen;
    pc.look = [&](const test::DialogPC& p) {
      seen.emplace_back(p.machine().bios.cursor_start, p.machine().bios.cursor_end);
    };
    pc.play({kInsert, kInsert, kEnter});
    InputLine{.row = 5, .col = 5, .width = 10}.run();
    EXPECT_EQ(seen, c.lines);
    EXPECT_EQ(pc.machine().bios.cursor_start, first);
    EXPECT_EQ(pc.machine().bios.cursor_end, last);
    EXPECT_EQ(pc.machine().bios.cursors[0], (BiosCursor{30, 90}));
  }
  EDITINSERT = 1;
}

TEST(EditLine, EscDrawsTheTextAsItWasAndTheScreenUnderASavedScreenComesBack) {
  test::DialogPC first;
  scenery();
  const std::vector<uint8_t> underneath = test::page(first);
  first.play({kEnter});
  InputLine{.row = 9, .col = 25, .width = 20, .text = "unchanged"}.run();
  const std::vector<uint8_t> drawn = test::page(first);

  test::DialogPC pc;
  scenery();
  {
    const SavedScreen saved;
    pc.play(std::vector<Step>{kHome, kDelete, kDelete} + typed("a new text, longer than the field") +
            std::vector<Step>{kEsc});
    const InputLine line{.row = 9, .col = 25, .width = 20, .text = "unchanged"};
    EXPECT_EQ(line.run(), std::nullopt);
    EXPECT_EQ(EDITTEXT, "unchanged");
    EXPECT_EQ(EDITKEY, "\x1b");
    EXPECT_TRUE(test::page(pc) == drawn);
  }
  EXPECT_TRUE(test::page(pc) == underneath);
}

TEST(EditLine, BothFacesAreTheSameInputLine) {
  const InputLine line{.row = 20, .col = 5, .width = 15, .max_length = 30, .attr = FNATTR(0, 3), .text = "start"};
  const std::vector<Step> keys = std::vector<Step>{kHome, kCtrlRight} + typed(" over") + std::vector<Step>{kEnter};
  auto run = [&](auto call) {
    test::DialogPC pc;
    scenery();
    EDITINSERT = 1;
    pc.play(keys);
    call();
    return std::make_tuple(test::page(pc), pc.now(), EDITTEXT, EDITKEY, EDITPOS, EDITFIRST, pc.cursor().row,
                           pc.cursor().col);
  };
  const auto by_hand = run([] {
    EDITROW = 20, EDITCOL = 5, EDITWIDTH = 15, EDITMAX = 30, EDITATTR = FNATTR(0, 3), EDITMOUSE = 0;
    EDITTEXT = "start";
    EDITLINE();
  });
  std::optional<std::string> got;
  const auto by_line = run([&] { got = line.run(); });
  EXPECT_EQ(got, "start over");
  EXPECT_TRUE(by_hand == by_line);
}

TEST(EditLine, BadArgumentsThrowBeforeAnythingIsDrawn) {
  const struct {
    const char* name;
    InputLine line;
  } cases[] = {
      {"row 0", {.row = 0}},
      {"row 26", {.row = 26}},
      {"column 0", {.col = 0}},
      {"width 0", {.width = 0}},
      {"past column 80", {.col = 70, .width = 12}},
      {"max_length 0", {.max_length = 0}},
      {"a text longer than max_length", {.max_length = 3, .text = "four"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    scenery();
    EDITTEXT = "before";
    pc.reset_counters();
    EXPECT_THROW(c.line.run(), std::invalid_argument);
    EXPECT_EQ(pc.counters().retrace_waits, 0u);
    EXPECT_EQ(EDITTEXT, "before");
  }
}

}  // namespace
}  // namespace vitrine
