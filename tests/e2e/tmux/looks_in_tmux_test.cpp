// What a person sees of the terminal host in tmux panes of several kinds:
// the colours of every pair on the test card, and the cursor, hidden while
// a frame is drawn and given its shape back however the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tests/support/test_files.hpp"
#include "tmux_pane.hpp"
#include "vitrine/display/message_text.hpp"

namespace vitrine::test {
namespace {

namespace fs = std::filesystem;

class LooksInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// A terminfo directory holding "vitrine-rgb": tmux's entry with the RGB
// flag and a cursor shape of its own, blinking as one more sequence.
std::string terminfo_with_rgb() {
  static const std::string dir = [] {
    const fs::path d = scratch_dir("terminfo");
    std::ofstream(d / "vitrine-rgb.src") << "vitrine-rgb|tmux with direct colour and a cursor shape,\n"
                                         << "\tRGB, Ss=\\E[%p1%d q\\E[?12h, Se=\\E[?12l\\E[2 q, use=tmux-256color,\n";
    int status = -1;
    run_command("tic -x -o " + shell_quote(d.string()) + " " + shell_quote((d / "vitrine-rgb.src").string()) + " 2>&1",
                &status);
    return status == 0 ? d.string() : std::string();
  }();
  return dir;
}

// The card's cell for foreground `fore` on `back`: its first glyph.
struct CardCell {
  int y, x;
};
CardCell card_cell(int fore, int back) { return {back, fore * 5}; }

bool card_up(const TmuxPane& pane) { return shows(pane, "any key ends"); }

TEST_F(LooksInTmux, EveryColourPairOfTheCardShowsAsTheTerminalCanShowIt) {
  const std::string terminfo = terminfo_with_rgb();
  ASSERT_NE(terminfo, "") << "tic could not make the test entry";
  struct Case {
    const char* name;
    PaneOptions options;
    ansi::ColourDepth depth;
  };
  const Case cases[] = {
      {"COLORTERM=truecolor", {"tmux-256color", {"COLORTERM=truecolor"}}, ansi::ColourDepth::kDirect},
      {"an entry with RGB", {"vitrine-rgb", {"TERMINFO=" + terminfo}}, ansi::ColourDepth::kDirect},
      {"tmux-256color", {"tmux-256color", {}}, ansi::ColourDepth::kCube256},
      {"8 colours (xterm)", {"xterm", {}}, ansi::ColourDepth::kStandard8},
      {"8 colours, VITRINE_COLOR=16", {"xterm", {"VITRINE_COLOR=16"}}, ansi::ColourDepth::kStandard16},
      {"256 colours, VITRINE_COLOR=direct", {"tmux-256color", {"VITRINE_COLOR=direct"}}, ansi::ColourDepth::kDirect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxPane pane(80, 25, {VITRINE_COLOUR_CARD}, "", c.options);
    ASSERT_TRUE(TmuxPane::wait_until([&] { return card_up(pane); }, kStartTimeout)) << pane.text();
    const PaneScreen screen = PaneScreen::parse(pane.capture());
    std::set<std::tuple<int, int, int, int, bool>> looks;
    for (int back = 0; back < 8; ++back) {
      for (int fore = 0; fore < 16; ++fore) {
        const auto [y, x] = card_cell(fore, back);
        const PaneCell cell = screen.at(y, x);
        const PaneColour want_fore = pane_colour(fore, c.depth), want_back = pane_colour(back, c.depth);
        const std::string where = "foreground " + std::to_string(fore) + " on " + std::to_string(back);
        EXPECT_EQ(cell.glyph, std::string(1, "0123456789ABCDEF"[fore])) << where;
        EXPECT_EQ(cell.fore, want_fore) << where << ": " << cell.fore.describe() << ", not " << want_fore.describe();
        EXPECT_EQ(cell.back, want_back) << where << ": " << cell.back.describe() << ", not " << want_back.describe();
        EXPECT_EQ(cell.bold, ansi::bright_through_bold(fore, c.depth)) << where;
        looks.insert({cell.fore.kind, cell.fore.value, cell.back.kind, cell.back.value, cell.bold});
      }
    }
    EXPECT_EQ(looks.size(), 128u) << "every pair told apart";
    pane.send_keys("q");
    ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
    EXPECT_TRUE(shows(pane, "[exit 0]")) << pane.text();
    EXPECT_EQ(terminal_not_restored(pane), "");
  }
}

// The screen left after the program ends is drawn in the look it ran in:
// every cell of the card as it was while it ran.
TEST_F(LooksInTmux, TheLastScreenKeepsTheLookItRanIn) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"the colour adapters", {}},
      {"the monochrome display", {"--adapter", "mda"}},
      {"the monochrome display in amber", {"--adapter", "mda", "--phosphor", "amber"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> program{VITRINE_COLOUR_CARD};
    program.insert(program.end(), c.args.begin(), c.args.end());
    TmuxPane pane(80, 25, program, "", PaneOptions{"tmux-256color", {"COLORTERM=truecolor"}});
    ASSERT_TRUE(TmuxPane::wait_until([&] { return card_up(pane); }, kStartTimeout)) << pane.text();
    const PaneScreen running = PaneScreen::parse(pane.capture());
    pane.send_keys("q");
    ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
    const PaneScreen after = PaneScreen::parse(pane.capture(true));
    const int top = after.find_row("[exit 0]") - 25;
    ASSERT_GE(top, 0) << pane.text();
    int differ = 0;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 80; ++x) {
        const PaneCell was = running.at(y, x), left = after.at(top + y, x);
        const bool same = was.glyph == left.glyph && was.fore == left.fore && was.back == left.back &&
                          was.bold == left.bold && was.underline == left.underline && was.reverse == left.reverse;
        if (!same && differ++ == 0) {
          const auto describe = [](const PaneCell& cell) {
            return "'" + cell.glyph + "' " + cell.fore.describe() + " on " + cell.back.describe() +
                   (cell.bold ? " bold" : "") + (cell.underline ? " underlined" : "") +
                   (cell.reverse ? " reversed" : "");
          };
          ADD_FAILURE() << "row " << y << ", column " << x << ": " << describe(left) << ", while running "
                        << describe(was);
        }
      }
    }
    EXPECT_EQ(differ, 0) << "cells that changed their look";
  }
}

// The first fault of the cursor in what a program wrote before the shell's
// "[exit" line, or "": text written while the cursor showed, between the
// first time it was hidden and the last time it was shown; the PC's shape
// `shape` not set, or not undone by `unshape` at the end; with no shape,
// any cursor style sent at all.
std::string cursor_faults(const std::string& stream, const std::string& shape, const std::string& unshape) {
  const std::string program = stream.substr(0, stream.find("[exit "));
  bool visible = true;
  size_t first_hide = std::string::npos, last_show = std::string::npos;
  std::vector<size_t> drawn_while_visible;
  for (size_t i = 0; i < program.size();) {
    const auto c = static_cast<unsigned char>(program[i]);
    if (c == 0x1b && i + 1 < program.size() && program[i + 1] == '[') {
      size_t end = i + 2;
      while (end < program.size() && !(program[end] >= 0x40 && program[end] <= 0x7E)) ++end;
      const std::string params = program.substr(i + 2, end - i - 2);
      const char final = end < program.size() ? program[end] : '\0';
      if (params.starts_with("?") && std::regex_search(params, std::regex("[?;]25(;|$)"))) {
        visible = final == 'h';
        if (visible) {
          last_show = i;
        } else if (first_hide == std::string::npos) {
          first_hide = i;
        }
      }
      i = end + 1;
    } else if (c == 0x1b) {
      // ESC ( B and the like take one byte more than ESC 7 or ESC =.
      i += i + 1 < program.size() && (program[i + 1] == '(' || program[i + 1] == ')') ? 3 : 2;
    } else {
      if (c >= 0x20 && visible) drawn_while_visible.push_back(i);
      ++i;
    }
  }
  if (first_hide == std::string::npos) return "the cursor was never hidden";
  if (last_show == std::string::npos) return "the cursor was never shown";
  for (const size_t at : drawn_while_visible) {
    if (at > first_hide && at < last_show) {
      return "text drawn with the cursor shown, at byte " + std::to_string(at) + ": " +
             printable(program.substr(at > 40 ? at - 40 : 0, 80));
    }
  }
  if (shape.empty()) {
    if (std::regex_search(program, std::regex("\x1b\\[[0-9]* q"))) return "a cursor style was sent";
    return "";
  }
  const size_t set = program.rfind(shape);
  if (set == std::string::npos) return "the PC's cursor shape was never set";
  const size_t undone = program.rfind(unshape);
  if (undone == std::string::npos || undone < set) return "the cursor's shape was not given back at the end";
  return "";
}

TEST_F(LooksInTmux, CursorHiddenWhileDrawingAndItsShapeGivenBackHoweverTheProgramEnds) {
  const std::string terminfo = terminfo_with_rgb();
  ASSERT_NE(terminfo, "") << "tic could not make the test entry";
  const std::string decscusr = "\x1b[3 q", user_style = "\x1b[0 q";
  struct Case {
    const char* name;
    const char* program;
    const char* how;  // the failing program's argument
    int signal;       // sent to the card; 0: a key ends it
    int status;
    PaneOptions options;
    std::string shape, unshape;
  };
  const Case cases[] = {
      {"a key", VITRINE_COLOUR_CARD, nullptr, 0, 0, {}, decscusr, user_style},
      {"Ctrl-C", VITRINE_COLOUR_CARD, nullptr, SIGINT, 130, {}, decscusr, user_style},
      {"SIGTERM", VITRINE_COLOUR_CARD, nullptr, SIGTERM, 143, {}, decscusr, user_style},
      {"abort", VITRINE_FAILING_PROGRAM, "abort", 0, 134, {}, decscusr, user_style},
      {"an exception", VITRINE_FAILING_PROGRAM, "exception", 0, 1, {}, decscusr, user_style},
      {"the entry's own Ss and Se", VITRINE_COLOUR_CARD, nullptr, SIGINT, 130,
       PaneOptions{"vitrine-rgb", {"TERMINFO=" + terminfo}}, "\x1b[3 q\x1b[?12h", "\x1b[?12l\x1b[2 q"},
      // Its Se (as tmux's) is a steady block, whatever the user had.
      {"xterm-256color", VITRINE_COLOUR_CARD, nullptr, SIGTERM, 143, PaneOptions{"xterm-256color", {}}, decscusr,
       user_style},
      {"a terminal not known to take a cursor style", VITRINE_COLOUR_CARD, nullptr, 0, 0,
       PaneOptions{"screen", {"TMUX="}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaneOptions options = c.options;
    options.record = true;
    std::vector<std::string> program{c.program};
    if (c.how) program.emplace_back(c.how);
    TmuxPane pane(80, 25, program, "", options);
    if (!c.how) {
      ASSERT_TRUE(TmuxPane::wait_until([&] { return card_up(pane); }, kStartTimeout)) << pane.text();
      if (c.signal) {
        ASSERT_EQ(kill(pane.program_pid(), c.signal), 0);
      } else {
        pane.send_keys("q");
      }
    }
    ASSERT_TRUE(TmuxPane::wait_until([&] { return pane.stream().find("[done]") != std::string::npos; }, kStartTimeout))
        << pane.text();
    EXPECT_TRUE(shows(pane, "[exit " + std::to_string(c.status) + "]")) << pane.text();
    EXPECT_EQ(cursor_faults(pane.stream(), c.shape, c.unshape), "");
    EXPECT_EQ(terminal_not_restored(pane), "");
  }
}

}  // namespace
}  // namespace vitrine::test
