// The menu example in real terminals (tmux panes): drawing, keys, sizes,
// signals and the terminal given back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tmux_pane.hpp"
#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine::test {
namespace {

// Runs the menu example in tmux panes of several sizes and compares the pane's text, cells and
// flags with what is expected. A test waits for the menu before it sends keys or signals, since
// the program starts at its own pace, and waits for "[done]" before it reads the exit line. Where
// the pane is larger than 80x25, the expected positions shift by the margin that centres the
// screen.
const std::vector<std::string> kExample{VITRINE_MENU_EXAMPLE};

// Without tmux a test is skipped, not failed: GTEST_SKIP in SetUp keeps the test body from
// running.
class MenuExampleInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

bool menu_shown(const TmuxPane& pane) { return pane.text().find("[ FRUIT ]") != std::string::npos; }

// The state letter follows the command name, which stands in parentheses and may itself hold
// spaces or a ')', so the last ')' is the one to search from. In "42 (menu) T 1" it is at index 8
// and the state at 10. A process that is gone gives an empty string, and so '?'.
char process_state(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = all.rfind(')');
  return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
}

TEST_F(MenuExampleInTmux, ChoiceIsPrintedBelowTheMenuLeftOnScreen) {
  TmuxPane pane(80, 25, kExample);
  ASSERT_TRUE(TmuxPane::wait_until([&] { return menu_shown(pane); }, kStartTimeout)) << pane.text();
  pane.send_keys("Down");
  pane.send_keys("Down");
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();

  const PaneScreen screen = PaneScreen::parse(pane.capture(true));
  const int chose = screen.find_row("You chose: Plums");
  // The 25 rows of the last screen stand above this line, so a smaller row would mean that part of
  // it is lost, and the subtraction below would point at the wrong row.
  ASSERT_GE(chose, 25) << pane.text();
  EXPECT_EQ(screen.row_text(chose + 1), "[exit 0]");
  // The final screen stands above, in its colours: the menu's title row.
  const int title = screen.find_row("░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╔════[ FRUIT ]");
  EXPECT_EQ(title, chose - 25 + 7);
  // Column 29 is the menu's corner, just after 29 cells of fill (0 to 28). Its attribute 1Fh
  // splits into background 1 and foreground 15.
  EXPECT_EQ(screen.at(title, 29).back, (PaneColour{PaneColour::kIndexed, ansi::nearest_256(1)}));
  EXPECT_EQ(screen.at(title, 29).fore, (PaneColour{PaneColour::kIndexed, ansi::nearest_256(15)}));
  EXPECT_EQ(terminal_not_restored(pane), "");
}

// The example's colours on the monochrome display: its grey on blue fill
// (71h) underlined, its white on blue menu (1Fh) bright, its blue border
// black, all in the phosphor's levels on 256 colours.
TEST_F(MenuExampleInTmux, MonochromeAdapterInItsPhosphorUnderlinedAndBright) {
  struct Case {
    std::vector<std::string> options;
    Phosphor phosphor;
  };
  // The first case names no phosphor and expects green, the default; the second also covers the
  // "--option=value" spelling.
  for (const Case& c :
       {Case{{"--adapter", "mda"}, Phosphor::kGreen}, Case{{"--adapter=mda", "--phosphor=amber"}, Phosphor::kAmber}}) {
    SCOPED_TRACE(c.options.back());
    std::vector<std::string> program = kExample;
    program.insert(program.end(), c.options.begin(), c.options.end());
    // Two columns and one row to spare: the margin is (82 - 80) / 2 = 1 at the left, while the odd
    // row goes below the screen, which starts at row 0.
    TmuxPane pane(82, 26, program);
    ASSERT_TRUE(TmuxPane::wait_until([&] { return menu_shown(pane); }, kStartTimeout)) << pane.text();
    const Look look = Look::of(kMda, c.phosphor);
    // The expected colours go through the same Look and 256-colour rounding for levels 0, 7 and
    // 15, so they follow a change of the phosphor's shades.
    const PaneColour black{PaneColour::kIndexed, ansi::nearest_256_of(look.rgb(0))};
    const PaneColour normal{PaneColour::kIndexed, ansi::nearest_256_of(look.rgb(7))};
    const PaneColour bright{PaneColour::kIndexed, ansi::nearest_256_of(look.rgb(15))};
    const PaneScreen screen = PaneScreen::parse(pane.capture());
    // The screen at (0, 1), in a column of border on either side.
    const int title = screen.find_row(" ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╔════[ FRUIT ]");
    ASSERT_EQ(title, 7) << pane.text();
    struct Cell {
      const char* what;
      int y, x;
      PaneColour fore, back;
      bool bold, underline;
    };
    // Columns count from the pane's edge, one more than on the PC screen: 29 is the last fill
    // cell, 30 the corner, and 37 the F of FRUIT.
    for (const Cell& e : {Cell{"fill", 1, 2, normal, black, false, true},
                          Cell{"fill beside the menu", title, 29, normal, black, false, true},
                          Cell{"menu frame", title, 30, bright, black, true, false},
                          Cell{"menu title", title, 37, bright, black, true, false}}) {
      SCOPED_TRACE(e.what);
      const PaneCell cell = screen.at(e.y, e.x);
      EXPECT_EQ(cell.fore, e.fore) << cell.fore.describe();
      EXPECT_EQ(cell.back, e.back) << cell.back.describe();
      EXPECT_EQ(cell.bold, e.bold);
      EXPECT_EQ(cell.underline, e.underline);
      EXPECT_FALSE(cell.reverse);
    }
    EXPECT_EQ(compare_border(screen, 0, 1, 26, 82, 0), "") << "no border colour on the monochrome display";
    pane.send_keys("Escape");
    ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  }
}

TEST_F(MenuExampleInTmux, SmallPaneShowsTheSizesUntilItIsLargeEnough) {
  TmuxPane pane(60, 20, kExample);
  ASSERT_TRUE(comes_to_show(pane, "60x20")) << pane.text();
  const std::string notice = pane.text();
  EXPECT_NE(notice.find("80x25"), std::string::npos) << notice;
  EXPECT_EQ(notice.find("FRUIT"), std::string::npos) << notice;

  // Still too small both ways, so the notice has to follow the resize; the next size, exactly
  // 80x25, is the smallest that fits.
  pane.resize(70, 24);
  ASSERT_TRUE(comes_to_show(pane, "70x24")) << pane.text();

  pane.resize(80, 25);
  ASSERT_TRUE(TmuxPane::wait_until([&] { return menu_shown(pane); }, kStartTimeout)) << pane.text();
  EXPECT_EQ(pane.text().find("80x25"), std::string::npos);
  pane.send_keys("Escape");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "No fruit chosen.\n[exit 0]"));
}

TEST_F(MenuExampleInTmux, LargePaneShowsTheBorderColourAroundTheScreen) {
  TmuxPane pane(90, 31, kExample);
  // Menu and border are polled together, as a capture may catch a half-drawn screen. The margins
  // are (31 - 25) / 2 = 3 rows and (90 - 80) / 2 = 5 columns.
  const auto border_done = [&] {
    const PaneScreen screen = PaneScreen::parse(pane.capture());
    return menu_shown(pane) && compare_border(screen, 3, 5, 31, 90, 1).empty();
  };
  ASSERT_TRUE(TmuxPane::wait_until(border_done, kStartTimeout))
      << compare_border(PaneScreen::parse(pane.capture()), 3, 5, 31, 90, 1);
  EXPECT_EQ(pane.format("#{cursor_y}"), "3") << "BIOS cursor at the top left of the PC screen";
  EXPECT_EQ(pane.format("#{cursor_x}"), "5");
}

TEST_F(MenuExampleInTmux, SignalsEndItWithTheTerminalRestored) {
  struct Case {
    const char* name;
    int signal;  // 0: Ctrl-C typed
    int killed_by;
  };
  // Each ends the program by that signal itself, not by an exit status, so
  // that a shell loop stops.
  const Case cases[] = {
      {"Ctrl-C", 0, SIGINT},      {"SIGINT", SIGINT, SIGINT},    {"SIGTERM", SIGTERM, SIGTERM},
      {"SIGHUP", SIGHUP, SIGHUP}, {"SIGSEGV", SIGSEGV, SIGSEGV}, {"SIGABRT", SIGABRT, SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxPane pane(80, 25, kExample);
    ASSERT_TRUE(TmuxPane::wait_until([&] { return menu_shown(pane); }, kStartTimeout)) << pane.text();
    if (c.signal == 0) {
      pane.send_keys("C-c");
    } else {
      // A pid of 0 would make kill() signal the test's own process group, and -1 every process it
      // may signal, so the test stops here first.
      ASSERT_GT(pane.program_pid(), 0);
      kill(pane.program_pid(), c.signal);
    }
    ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
    EXPECT_TRUE(shows(pane, "[exit " + std::to_string(128 + c.killed_by) + "]")) << pane.text();
    // The exit line alone can't tell a death by SIGINT from a plain exit with status 128 + 2 =
    // 130; this check can.
    EXPECT_EQ(pane.ended(), "killed by " + std::to_string(c.killed_by));
    EXPECT_EQ(terminal_not_restored(pane), "");
  }
}

TEST_F(MenuExampleInTmux, CtrlZGivesTheTerminalBackAndContinuingRedraws) {
  TmuxPane pane(80, 25, kExample);
  ASSERT_TRUE(TmuxPane::wait_until([&] { return menu_shown(pane); }, kStartTimeout)) << pane.text();
  const int pid = pane.program_pid();
  pane.send_keys("C-z");
  ASSERT_TRUE(comes_to_show(pane, "[stopped]")) << pane.text();
  EXPECT_EQ(process_state(pid), 'T');
  EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1") << "the terminal is restored while stopped";

  pane.resize(90, 31);      // while stopped: the new size is found on continuing
  pane.send_keys("Enter");  // fg
  // The Enter above goes to the shell and the next one to the menu, so the test must see the menu
  // redrawn, centred for the new size, before it types again.
  const auto redrawn = [&] {
    return pane.format("#{alternate_on}") == "1" && menu_shown(pane) &&
           compare_border(PaneScreen::parse(pane.capture()), 3, 5, 31, 90, 1).empty();
  };
  ASSERT_TRUE(TmuxPane::wait_until(redrawn, kStartTimeout))
      << compare_border(PaneScreen::parse(pane.capture()), 3, 5, 31, 90, 1);
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "You chose: Apples\n[exit 0]")) << pane.text();
}

TEST_F(MenuExampleInTmux, APasteFloodIsDrainedAndTheMenuGoesOn) {
  TmuxPane pane(80, 25, kExample);
  ASSERT_TRUE(TmuxPane::wait_until([&] { return menu_shown(pane); }, kStartTimeout)) << pane.text();
  pane.send_keys("-l " + shell_quote(std::string(20000, 'x')));
  // An Enter that finds the buffer full is dropped, as on the PC: type it
  // until one gets through.
  const auto chosen = [&] {
    // Looks before it types, so that no further Enter is sent once the end is seen; each poll
    // types at most one.
    if (shows(pane, "[done]")) return true;
    pane.send_keys("Enter");
    return false;
  };
  ASSERT_TRUE(TmuxPane::wait_until(chosen, kStartTimeout)) << pane.text();
  EXPECT_TRUE(shows(pane, "You chose: Apples\n[exit 0]")) << pane.text();
}

TEST_F(MenuExampleInTmux, NoTerminalMeansOneLineOnStderrAndStatus2) {
  // Standard input not a terminal.
  const std::string err = std::filesystem::temp_directory_path() / ("vitrine-e2e-err-" + std::to_string(getpid()));
  int status = -1;
  // With stderr in a file of its own, named by pid to keep parallel runs apart, `out` holds
  // standard output alone and shows that nothing was written there.
  const std::string out = run_command(shell_quote(kExample[0]) + " </dev/null 2>" + shell_quote(err), &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "");
  std::ifstream in(err);
  std::stringstream message;
  message << in.rdbuf();
  std::filesystem::remove(err);
  EXPECT_EQ(message.str(), "menu_in_terminal: standard input and output must be a terminal\n");

  // Standard output not a terminal, in a terminal.
  TmuxPane pane(80, 25, kExample, "> {dir}/out");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "menu_in_terminal: standard input and output must be a terminal\n[exit 2]")) << pane.text();
  // The redirected output must stay empty: not even an escape sequence may be written before the
  // terminal check refuses to run.
  std::ifstream drawn(pane.dir() + "/out");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(drawn), std::istreambuf_iterator<char>()), "");
}

}  // namespace
}  // namespace vitrine::test
