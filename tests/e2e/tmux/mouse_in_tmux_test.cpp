// The mouse in real terminals (tmux panes): SGR reports written into the
// pane move a menu's bar and choose, and mouse reporting is off again
// however the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tmux_pane.hpp"
#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"

namespace vitrine::test {
namespace {

const std::vector<std::string> kMouseMenu{VITRINE_MOUSE_MENU};

class MouseInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// The terminal's report of the left button at a 1-based cell.
std::string press_at(int row, int col) { return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + "M"; }
std::string release_at(int row, int col) { return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + "m"; }

// Whether the bar (black on light grey) lies on the pane's 1-based row.
bool bar_on(const TmuxPane& pane, int row) {
  return PaneScreen::parse(pane.capture()).at(row - 1, 31).back ==
         PaneColour{PaneColour::kIndexed, ansi::nearest_256(7)};
}

PaneOptions recorded() {
  PaneOptions o;
  o.record = true;
  return o;
}

bool reporting(const TmuxPane& pane) { return pane.format("#{mouse_any_flag} #{mouse_sgr_flag}") == "1 1"; }

// "" when the stream turns mouse reporting off after it last turned it on.
std::string reporting_left_on(const std::string& stream) {
  const size_t on = stream.rfind(kMouseReportingOn);
  if (on == std::string::npos) return "mouse reporting never turned on";
  if (stream.find(kMouseReportingOff, on) == std::string::npos) return "mouse reporting not turned off at the end";
  return "";
}

TEST_F(MouseInTmux, ReportsMoveTheBarAndChoose) {
  TmuxPane pane(80, 25, kMouseMenu, "", recorded());
  ASSERT_TRUE(comes_to_show(pane, "[ FRUIT ]") && reporting(pane)) << pane.text();
  EXPECT_TRUE(bar_on(pane, 9));

  pane.send_text(press_at(10, 35));  // "Pears"
  ASSERT_TRUE(TmuxPane::wait_until([&] { return bar_on(pane, 10); }, kStartTimeout)) << pane.capture();
  EXPECT_FALSE(bar_on(pane, 9));
  // The pointer, where it was pressed: the bar's black on grey inverted.
  const PaneCell pointer = PaneScreen::parse(pane.capture()).at(9, 34);
  EXPECT_EQ(pointer.back, (PaneColour{PaneColour::kIndexed, ansi::nearest_256(0)}));
  EXPECT_EQ(pointer.fore, (PaneColour{PaneColour::kIndexed, ansi::nearest_256(7)}));
  pane.send_text(release_at(10, 35));
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "choice 2")) << pane.text();
  EXPECT_TRUE(shows(pane, "[exit 0]")) << pane.text();
  EXPECT_EQ(pane.format("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0");
  EXPECT_EQ(reporting_left_on(pane.stream()), "");
  EXPECT_EQ(terminal_not_restored(pane), "");
}

// A report cut short (a terminal's, or a line's fault) is given up after
// the short wait for a key's sequence: the Downs a second later move the bar.
TEST_F(MouseInTmux, ABrokenReportLosesNoKeyAfterIt) {
  struct Case {
    const char* name;
    std::string broken;
    int downs;
  };
  const Case cases[] = {
      {"no button code's end", "\x1b[<0;38", 1},
      {"no final byte", "\x1b[<0;38;7", 1},
      {"the old form's introducer alone", "\x1b[M", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxPane pane(80, 25, kMouseMenu, "");
    ASSERT_TRUE(comes_to_show(pane, "[ FRUIT ]") && reporting(pane)) << pane.text();
    pane.send_text(c.broken);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (int i = 0; i < c.downs; ++i) pane.send_keys("Down");
    EXPECT_TRUE(TmuxPane::wait_until([&] { return bar_on(pane, 9 + c.downs); }, kStartTimeout)) << pane.capture();
  }
}

TEST_F(MouseInTmux, ReportingIsOffAgainHoweverItEnds) {
  struct Case {
    const char* name;
    const char* keys;  // typed, or nothing for the signal
    int signal;
    const char* exit;
  };
  const Case cases[] = {
      {"a click outside the menu", nullptr, 0, "[exit 0]"},
      {"Esc", "Escape", 0, "[exit 0]"},
      {"Ctrl-C", "C-c", 0, "[exit 130]"},
      {"SIGTERM", nullptr, SIGTERM, "[exit 143]"},
      {"SIGSEGV", nullptr, SIGSEGV, "[exit 139]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxPane pane(80, 25, kMouseMenu, "", recorded());
    ASSERT_TRUE(comes_to_show(pane, "[ FRUIT ]") && reporting(pane)) << pane.text();
    if (c.keys) {
      pane.send_keys(c.keys);
    } else if (c.signal) {
      ASSERT_GT(pane.program_pid(), 0);
      kill(pane.program_pid(), c.signal);
    } else {
      pane.send_text(press_at(2, 2));
    }
    ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
    EXPECT_TRUE(shows(pane, c.exit)) << pane.text();
    EXPECT_EQ(pane.format("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0");
    EXPECT_EQ(reporting_left_on(pane.stream()), "");
    EXPECT_EQ(terminal_not_restored(pane), "");
  }
}

TEST_F(MouseInTmux, AProgramThatDoesNotAskForTheMouseNeverTurnsReportingOn) {
  TmuxPane pane(80, 25, {VITRINE_MENU_EXAMPLE}, "", recorded());
  ASSERT_TRUE(comes_to_show(pane, "[ FRUIT ]")) << pane.text();
  pane.send_text(press_at(10, 35) + release_at(10, 35));  // read as keys, and none the menu knows
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "You chose: Apples")) << pane.text();
  EXPECT_EQ(pane.stream().find("\x1b[?100"), std::string::npos);
}

// tmux keeps an APC string as the pane's title, and passes no pixels:
// the start-up questions leave the title the user had.
TEST_F(MouseInTmux, ThePanesTitleIsWhatItWasBefore) {
  for (const char* graphics : {"", "VITRINE_GRAPHICS=sixel"}) {
    SCOPED_TRACE(*graphics ? graphics : "graphics not asked for");
    PaneOptions options = recorded();
    if (*graphics) options.environment.push_back(graphics);
    TmuxPane pane(80, 25, {"sh", "-c", "printf '\\033]2;the user\\047s title\\033\\\\'; exec \"$0\"", kMouseMenu[0]},
                  "", options);
    // Drawn: in cells, or as a sixel image that tmux drops.
    ASSERT_TRUE(TmuxPane::wait_until(
        [&] { return shows(pane, "[ FRUIT ]") || pane.stream().find("\x1bP0;1;0q") != std::string::npos; },
        kStartTimeout))
        << pane.text();
    EXPECT_EQ(pane.format("#{pane_title}"), "the user's title");
    pane.send_keys("Escape");
    ASSERT_TRUE(TmuxPane::wait_until([&] { return !pane.ended().empty(); }, kStartTimeout)) << pane.text();
    EXPECT_EQ(pane.format("#{pane_title}"), "the user's title");
  }
}

}  // namespace
}  // namespace vitrine::test
