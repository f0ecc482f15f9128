// MSGBOX and vitrine::MessageBox: the box drawn, its text wrapped, the keys
// and the mouse that choose a button, the screen given back, the time taken.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/dialog/dialog_pc.hpp"
#include "tests/support/screen_text.hpp"
#include "vitrine/dialog/internal/message_layout.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using namespace keys;
using test::ch;
using test::Press;
using test::Release;
using test::Step;

// A patterned backdrop, so that a cell lost or put back wrongly shows up in a comparison of pages.
// The text falls on rows 2, 5, 8 and so on to 23, so boxes near the middle of the screen cover
// some of it.
void scenery() {
  QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));
  for (int16_t row = 2; row <= 24; row += 3) QPRINTC(row, 1, 80, "The screen underneath.", FNATTR(14, 1));
}

// The button under the bar, read off the buttons' row: 0 for none.
int bar_button(const VirtualPC& pc, const dialog::MessageLayout& m) {
  // The buttons stand on the row just above the bottom frame: a box of 6 rows at row 10 has them
  // on row 14. The whole width of a button must be in the bar's attribute, 112, to count. The
  // index starts at 0 and choices at 1, hence the added 1.
  for (size_t i = 0; i < m.button_cols.size(); ++i) {
    if (test::all_attr(pc, m.row + m.rows - 2, m.button_cols[i], 1, m.button_widths[i], 112)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Gives the tests the place and size of a box before it is run, so their callbacks know where to
// look. The tests pin some of the results to literal numbers, so that a change in the layout does
// not pass unseen.
dialog::MessageLayout layout_of(const MessageBox& box) {
  return dialog::layout_message(box.title, box.text, box.buttons, box.width);
}

TEST(MsgBox, DrawsACentredShadowedBoxWithItsTextAndButtons) {
  const struct {
    const char* name;
    MessageBox box;
    // Centred on 80 by 25, with an odd cell left over going to the right or below. The OK box is
    // 14 by 6: (80 - 14) / 2 = 33 columns before it gives column 34, and (25 - 6) / 2 = 9 rows
    // above it gives row 10. The box of 37 columns has 21 before it and starts at 22.
    int row, col;
    test::Rows rows;  // the box and its shadow's columns while it waits
  } cases[] = {
      {"OK",
       {.title = "[ NOTE ]", .text = "Saved."},
       10,
       34,
       {
           "╔═[ NOTE ]═══╗░░",
           "║            ║  ",
           "║   Saved.   ║  ",
           "║            ║  ",
           "║   [ OK ]   ║  ",
           "╚════════════╝  ",
       }},
      {"Yes and No, a line break kept, the text wrapped at spaces",
       {.title = "[ SAVE ]",
        .text = "The file exists.\nOverwrite it with the new one?",
        .buttons = {"Yes", "No"},
        .width = 24,
        .border = 1},
       9,
       29,
       {
           "┌──────[ SAVE ]────────┐░░",
           "│                      │  ",
           "│   The file exists.   │  ",
           "│   Overwrite it with  │  ",
           "│     the new one?     │  ",
           "│                      │  ",
           "│    [ Yes ]  [ No ]   │  ",
           "└──────────────────────┘  ",
       }},
      {"the caller's own buttons, as wide as they need",
       {.text = "Save changes?", .buttons = {"Save", "Discard", "Cancel"}},
       10,
       22,
       {
           "╔═══════════════════════════════════╗░░",
           "║                                   ║  ",
           "║           Save changes?           ║  ",
           "║                                   ║  ",
           "║ [ Save ]  [ Discard ]  [ Cancel ] ║  ",
           "╚═══════════════════════════════════╝  ",
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    scenery();
    const dialog::MessageLayout m = layout_of(c.box);
    EXPECT_EQ(m.row, c.row);
    EXPECT_EQ(m.col, c.col);
    test::Rows seen;
    bool shadow = false;
    int bar = 0;
    // The box has to be read while it waits, since the old screen is put back when it closes. Esc
    // is the one step, so this runs once; if it never ran, seen would stay empty and fail the
    // comparison.
    pc.look = [&](const test::DialogPC& p) {
      // The two extra columns take in the shadow on the right. It starts a row down, so on the
      // box's first row those columns still show the backdrop's glyph, and blanks below.
      seen = test::glyph_rows(p, m.row, m.col, m.rows, m.cols + 2);
      shadow = test::all_attr(p, m.row + 1, m.col + m.cols, m.rows - 1, 2, 0) &&
               test::all_attr(p, m.row + m.rows, m.col + 2, 1, m.cols, 0);
      bar = bar_button(p, m);
    };
    pc.play({kEsc});
    EXPECT_EQ(c.box.run(), 0);
    EXPECT_EQ(seen, c.rows);
    EXPECT_TRUE(shadow);
    // None of the cases names a default button, so the bar must start on the first.
    EXPECT_EQ(bar, 1);
  }
}

TEST(MsgBox, TextWrapsAtSpacesAndKeepsItsLineBreaks) {
  const struct {
    const char* text;
    int width;
    // A line may fill the width exactly: "one two" fits in 7. Runs of spaces shrink to one, and
    // those at the ends go. A word longer than the width starts on a line of its own and is cut:
    // 12 letters at width 5 give 5, 5 and 2. A break at the end adds an empty line, and empty text
    // still gives one line.
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {""}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 8, {"one two", "three"}},
      {"a\n\nb", 10, {"a", "", "b"}},
      {"line\r\nbreak", 10, {"line", "break"}},
      {"  spaces   between  ", 20, {"spaces between"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"x abcdefghijkl", 5, {"x", "abcde", "fghij", "kl"}},
      {"ends with a break\n", 30, {"ends with a break", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dialog::wrap_text(c.text, c.width), c.lines);
  }
}

TEST(MsgBox, KeysAndTheMouseChooseAButtonAndTheScreenComesBack) {
  const std::vector<std::string> three{"Yes", "No", "Cancel"};
  // The box: rows 10-15, columns 25-55; buttons on row 14 at columns 27, 36 and 44.
  const struct {
    const char* name;
    // Column 38 is on No (36 to 41), column 30 on Yes (27 to 33), and column 35 in the gap between
    // them, which counts as no button.
    std::vector<Step> steps;
    // One entry per step, read before the step acts. A letter chooses without a further look, so
    // 'c' gives {1} and a choice of 3: the bar is never seen on the third button.
    std::vector<int> bars;
    int choice;
  } cases[] = {
      {"Enter on the first", {kEnter}, {1}, 1},
      {"Right and Tab to the next, round the row", {kRight, kTab, kTab, kEnter}, {1, 2, 3, 1}, 1},
      {"Left and Shift-Tab to the one before, round the row", {kLeft, kShiftTab, kEnter}, {1, 3, 2}, 2},
      {"a first letter chooses at once, either case", {ch('c')}, {1}, 3},
      {"N", {kRight, kRight, ch('N')}, {1, 2, 3}, 2},
      {"a letter no button starts with does nothing", {ch('x'), ch('1'), kEnter}, {1, 1, 1}, 1},
      {"an extended key with a letter's code is no letter", {Key::extended('Y'), kEnter}, {1, 1}, 1},
      {"Esc chooses none", {kRight, kEsc}, {1, 2}, 0},
      {"a press on a button moves the bar, its release chooses", {Press{14, 38}, Release{14, 38}}, {1, 2}, 2},
      {"a release off the button pressed chooses nothing", {Press{14, 38}, Release{14, 30}, kEnter}, {1, 2, 2}, 2},
      {"a press in the box off the buttons does nothing",
       {Press{12, 30}, Press{14, 35}, Press{15, 40}, kEnter},
       {1, 1, 1, 1},
       1},
      {"a press outside the box is Esc", {Press{3, 3}}, {1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    pc.plug_in_mouse();
    scenery();
    const std::vector<uint8_t> before = test::page(pc);
    const MessageBox box{.title = "[ QUIT ]", .text = "Leave the program?", .buttons = three, .mouse = 1};
    const dialog::MessageLayout m = layout_of(box);
    // The mouse steps are written as fixed screen positions, so they mean what their names say
    // just while the box lands here. If the layout moves, the test stops at this point instead of
    // failing in the steps.
    ASSERT_EQ(m.row, 10);
    ASSERT_EQ(m.button_cols, (std::vector<int>{27, 36, 44}));
    std::vector<int> bars;
    pc.look = [&](const test::DialogPC& p) { bars.push_back(bar_button(p, m)); };
    pc.play(c.steps);
    EXPECT_EQ(box.run(), c.choice);
    EXPECT_EQ(bars, c.bars);
    // The message box gives the screen back by itself, whichever way it was closed; the caller
    // saves nothing.
    EXPECT_TRUE(test::page(pc) == before);
  }
}

TEST(MsgBox, AWholeScreenBoxTakesARetraceForEachCellItTouches) {
  for (const DisplayProfile& profile : {kCga, kVga, kMda}) {
    SCOPED_TRACE(profile.name);
    // 78 columns and 24 rows: the whole screen but the shadow's.
    std::string text;
    // Nineteen lines of 74 characters: 78 columns less two for the frame and two for the margins.
    // Each line has its own letter and no spaces, so the wrap has nothing to join or shorten.
    for (int line = 0; line < 19; ++line) text += std::string(74, static_cast<char>('a' + line)) + "\n";
    // A break at the end would count as a twentieth, empty line and make the box too tall.
    text.pop_back();
    const MessageBox box{.title = "[ ALL ]", .text = text, .buttons = {"OK"}, .width = 78};
    const dialog::MessageLayout m = layout_of(box);
    // The sum below is built on exactly this size, which with the shadow fills 80 columns and 25
    // rows.
    ASSERT_EQ(m.rows, 24);
    ASSERT_EQ(m.cols, 78);
    test::DialogPC pc(profile);
    scenery();
    // Writing one cell waits for a retrace, so the clock then stands at the start of one and the
    // cells that follow are a whole number of retraces away. The counters are reset afterwards to
    // leave this cell out.
    QPRINT(1, 1, "x", 7);  // start on a retrace edge
    pc.reset_counters();
    const Nanos start = pc.now();
    // With a single button, Right goes round to the same one, yet the bar is still taken off and
    // put on again; the sum below counts both passes.
    pc.play({kRight, kEnter});
    box.run();
    const uint64_t cells = 2000           // SAVESCRN
                           + 24 * 78      // the window
                           + 23 * 2 + 78  // its shadow
                           + 7            // the title
                           + 19 * 74      // the text
                           + 6            // the button
                           + 3 * 6        // the bar on, off (Right), on again
                           + 6            // and off (Enter)
                           + 2000;        // RESTSCRN
    EXPECT_EQ(pc.counters().retrace_waits, cells);
    Nanos expected = start;
    const DisplayTiming& timing = pc.machine().timing();
    // Steps from one retrace start to the next, once per cell. Equality with the machine's clock
    // means that the box spent no time on anything but those waits.
    for (uint64_t i = 0; i < cells; ++i) expected = timing.next_retrace_start(expected);
    EXPECT_EQ(pc.now(), expected);
  }
}

TEST(MsgBox, BothFacesAreTheSameBox) {
  const MessageBox box{.title = "[ ? ]",
                       .text = "Go on?",
                       .buttons = {"Yes", "No"},
                       .attr = FNATTR(15, 4),
                       .border = 4,
                       .default_item = 2};
  // The same steps and backdrop for both forms, each on a new machine. The saved screen and the
  // window fields are compared along with the choice, so the two must leave the shared block alike
  // too.
  auto run = [&](auto call) {
    test::DialogPC pc;
    scenery();
    // From button 2, Left goes to 1 and Left again goes round to 2, so the choice is the default
    // once more, by way of the wrap.
    pc.play({kLeft, kLeft, kEnter});
    const int choice = call();
    return std::make_tuple(choice, test::page(pc), pc.now(), MSGKEY, MSGSCREEN, WROW, WCOL, WROWS, WCOLS, WATTR);
  };
  const auto by_hand = run([] {
    MSGTITLE = "[ ? ]";
    MSGTEXT = "Go on?";
    // The labels start at index 1, so a label's index is also the choice it gives.
    MSGBUTTONS[1] = "Yes";
    MSGBUTTONS[2] = "No";
    // A width of 0 stands for the box above, which names none: the box is then sized from its
    // contents.
    BUTTONCOUNT = 2, MSGWIDTH = 0, MSGATTR = FNATTR(15, 4), MSGBORDER = 4, MSGDEFAULT = 2, MSGMOUSE = 0;
    MSGBOX();
    return static_cast<int>(MSGCHOICE);
  });
  const auto by_value = run([&] { return box.run(); });
  EXPECT_EQ(std::get<0>(by_value), 2);
  EXPECT_TRUE(by_hand == by_value);
}

TEST(MsgBox, BoxesThatCannotFitThrowBeforeAnythingIsDrawn) {
  std::string twenty_lines;
  for (int i = 0; i < 20; ++i) twenty_lines += "line\n";
  // Leaves exactly twenty lines. With five more rows for the frame, the blank rows and the buttons
  // the box is 25 high, which leaves no row for its shadow.
  twenty_lines.pop_back();
  const struct {
    const char* name;
    MessageBox box;
  } cases[] = {
      {"no buttons", {.text = "x", .buttons = {}}},
      {"more buttons than the block holds", {.buttons = std::vector<std::string>(9, "B")}},
      {"a button without a label", {.buttons = {"OK", ""}}},
      {"a default button beyond them", {.buttons = {"Yes", "No"}, .default_item = 3}},
      {"wider than the screen with its shadow", {.text = "x", .width = 79}},
      {"narrower than a frame and a margin", {.text = "x", .width = 4}},
      {"buttons wider than the box", {.buttons = {"Abort", "Retry", "Ignore"}, .width = 20}},
      {"buttons wider than the screen",
       {.buttons = {"First choice", "Second choice", "Third choice", "Fourth choice", "Fifth"}}},
      {"a title wider than its frame", {.title = "[ A LONG TITLE ]", .text = "x", .width = 18}},
      {"more lines than the screen holds", {.text = twenty_lines}},
      {"a long text wrapped to more lines than the screen holds", {.text = std::string(1200, 'w')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DialogPC pc;
    // A marker in the shared block: it must survive the throw, which shows that the box was
    // refused before its text was copied in.
    MSGTEXT = "before";
    pc.reset_counters();
    EXPECT_THROW(c.box.run(), std::invalid_argument);
    EXPECT_EQ(pc.counters().retrace_waits, 0u);
    EXPECT_EQ(MSGTEXT, "before");
  }
  // Nineteen lines fit.
  test::DialogPC pc;
  pc.play({kEnter});
  // Dropping the first five characters removes one "line" and its break, leaving nineteen. That
  // makes 24 rows and a shadow on row 25, the tallest box that fits. Enter then chooses the first
  // button.
  EXPECT_EQ((MessageBox{.text = twenty_lines.substr(5)}.run()), 1);
}

}  // namespace
}  // namespace vitrine
