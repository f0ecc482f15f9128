// vitrine-demo.exe, the Windows build, in the Windows console that wine64
// gives it in a tmux pane, against the same program on the headless PC.
// Run by the Windows build's tests (tests/CMakeLists.txt), which say where
// the program and wine are: VITRINE_WINDOWS_DEMO, VITRINE_WINE (the
// command that runs a Windows program, with its environment).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tests/e2e/headless_screen.hpp"
#include "tmux_pane.hpp"

namespace vitrine::test {
namespace {

// Wine's first start in a fresh prefix takes some seconds, then the
// opening its 28.
constexpr std::chrono::seconds kMenuTimeout{180};
constexpr ansi::ColourDepth kDirect = ansi::ColourDepth::kDirect;

class WindowsConsoleInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* demo = std::getenv("VITRINE_WINDOWS_DEMO");
    const char* wine = std::getenv("VITRINE_WINE");
    if (!demo || !wine) GTEST_SKIP() << "VITRINE_WINDOWS_DEMO and VITRINE_WINE name no program to run";
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    std::istringstream words(wine);
    for (std::string w; words >> w;) program_.push_back(w);
    program_.push_back(demo);
  }

  std::string wait_for_screen(const TmuxPane& pane, const Frame& frame, std::chrono::seconds t) {
    std::string difference;
    TmuxPane::wait_until(
        [&] {
          difference = compare_screen(PaneScreen::parse(pane.capture()), 0, 0, frame, Look(), kDirect);
          return difference.empty();
        },
        t);
    return difference;
  }

  std::vector<std::string> program_;
};

// Asked for pixels, it says it drew cells: the console answers no query.
TEST_F(WindowsConsoleInTmux, TheOpeningReachesTheMainMenuDownMovesTheBarEscLeavesTheClosingAboveThePrompt) {
  const Frame menu = headless_screen({});
  const Frame second_item = headless_screen({Key::extended(80)});
  const Frame closing = headless_screen({Key::ordinary(27, 1)});

  std::vector<std::string> program = program_;
  program.push_back("--graphics");
  program.push_back("auto");
  TmuxPane pane(80, 25, program, "2> {dir}/err");
  ASSERT_EQ(wait_for_screen(pane, menu, kMenuTimeout), "") << pane.text();
  pane.send_keys("Down");
  ASSERT_EQ(wait_for_screen(pane, second_item, kStartTimeout), "");

  pane.send_keys("Escape");
  ASSERT_TRUE(comes_to_show(pane, "[done]", kMenuTimeout)) << pane.text();
  const PaneScreen after = PaneScreen::parse(pane.capture(true));
  const int exit_row = after.find_row("[exit 0]");
  ASSERT_GE(exit_row, 25) << pane.text();
  EXPECT_EQ(compare_screen(after, exit_row - 25, 0, closing, Look(), kDirect), "")
      << "the closing screen, left above the prompt";
  EXPECT_EQ(terminal_not_restored(pane), "");
  // One line, ended as Windows ends lines in text.
  EXPECT_EQ(run_command("cat " + shell_quote(pane.dir() + "/err")),
            "vitrine-demo: graphics: off: the Windows console host draws cells only\r\n");
}

TEST_F(WindowsConsoleInTmux, CtrlCEndsItWithTheConsoleRestoredAndTheScreenLeft) {
  const Frame menu = headless_screen({});
  TmuxPane pane(80, 25, program_);
  ASSERT_EQ(wait_for_screen(pane, menu, kMenuTimeout), "") << pane.text();
  pane.send_keys("C-c");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  const PaneScreen after = PaneScreen::parse(pane.capture(true));
  const int exit_row = after.find_row("[exit ");
  ASSERT_GE(exit_row, 25) << pane.text();
  EXPECT_EQ(compare_screen(after, exit_row - 25, 0, menu, Look(), kDirect), "") << "the menu, left above the prompt";
  EXPECT_EQ(after.row_text(exit_row).find("[exit 0]"), std::string::npos) << "Ctrl-C is no ordinary end";
  EXPECT_EQ(terminal_not_restored(pane), "");
}

}  // namespace
}  // namespace vitrine::test
