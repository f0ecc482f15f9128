// vitrine-demo in real terminals (tmux panes), against the same program on
// the headless PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tests/e2e/headless_screen.hpp"
#include "tmux_pane.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::test {
namespace {

const std::vector<std::string> kDemo{VITRINE_DEMO};
// The opening takes about 25 s of real time before the main menu.
constexpr std::chrono::seconds kMenuTimeout{180};

class DemoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Waits until the pane shows the frame at (top, left); the last difference
// when it does not.
std::string wait_for_screen(const TmuxPane& pane, int top, int left, const Frame& frame, std::chrono::seconds t,
                            const Look& look = Look(), ansi::ColourDepth depth = ansi::ColourDepth::kCube256) {
  std::string difference;
  TmuxPane::wait_until(
      [&] {
        difference = compare_screen(PaneScreen::parse(pane.capture()), top, left, frame, look, depth);
        return difference.empty();
      },
      t);
  return difference;
}

TEST_F(DemoInTmux, MainMenuAsOnTheHeadlessPcThenEscClosesAndTheLastScreenStays) {
  const Frame menu = headless_screen({});
  const Frame second_item = headless_screen({Key::extended(80)});
  const Frame closing = headless_screen({Key::ordinary(27, 1)});
  ASSERT_NE(menu.page, second_item.page);

  TmuxPane pane(80, 25, kDemo);
  ASSERT_EQ(wait_for_screen(pane, 0, 0, menu, kMenuTimeout), "");
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"),
            std::to_string(menu.cursor.col) + "," + std::to_string(menu.cursor.row));

  pane.send_keys("Down");
  ASSERT_EQ(wait_for_screen(pane, 0, 0, second_item, kStartTimeout), "");

  pane.send_keys("Escape");
  ASSERT_TRUE(comes_to_show(pane, "[done]", kMenuTimeout)) << pane.text();
  const PaneScreen after = PaneScreen::parse(pane.capture(true));
  const int exit_row = after.find_row("[exit 0]");
  ASSERT_GE(exit_row, 25) << pane.text();
  EXPECT_EQ(compare_screen(after, exit_row - 25, 0, closing), "") << "the closing screen, left above the prompt";
  EXPECT_EQ(terminal_not_restored(pane), "");
}

TEST_F(DemoInTmux, WithMouseAClickOnTheSecondRowOpensTheMakeMenuDemo) {
  // The pointer shows once the mouse has been used: not at first, and not
  // in the next menu before it is used there.
  const Frame menu = headless_screen({});
  const Frame makemenu_demo = headless_screen({Key::extended(80), Key::ordinary(13, 28)});

  TmuxPane pane(80, 25, {VITRINE_DEMO, "--mouse"});
  ASSERT_EQ(wait_for_screen(pane, 0, 0, menu, kMenuTimeout), "");
  pane.send_text("\x1b[<0;30;7M\x1b[<0;30;7m");
  ASSERT_EQ(wait_for_screen(pane, 0, 0, makemenu_demo, kStartTimeout), "");
  EXPECT_EQ(pane.format("#{mouse_any_flag} #{mouse_sgr_flag}"), "1 1");
  pane.send_keys("C-c");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_EQ(pane.format("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0");
}

TEST_F(DemoInTmux, LargerPaneCentresTheScreenInTheBorderColour) {
  const Frame menu = headless_screen({});
  TmuxPane pane(100, 30, kDemo);
  ASSERT_EQ(wait_for_screen(pane, 2, 10, menu, kMenuTimeout), "");
  EXPECT_EQ(compare_border(PaneScreen::parse(pane.capture()), 2, 10, 30, 100, menu.border), "");
  EXPECT_EQ(menu.border, 7);
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"),
            std::to_string(10 + menu.cursor.col) + "," + std::to_string(2 + menu.cursor.row));
}

// In a larger pane that takes direct colour: the VGA's colours exactly, the
// cursor keys in both their forms (ESC [ and ESC O, whichever mode the
// terminal is in), and the last screen left where it was, margins included,
// with the prompt right below it.
TEST_F(DemoInTmux, DirectColourBothCursorKeyFormsAndTheLastScreenWhereItWas) {
  const Key down = Key::extended(80), up = Key::extended(72);
  const Frame menu = headless_screen({});
  const Frame closing = headless_screen({Key::ordinary(27, 1)});
  constexpr ansi::ColourDepth kDirect = ansi::ColourDepth::kDirect;
  constexpr int kTop = 3, kLeft = 10;

  TmuxPane pane(100, 31, kDemo, "", PaneOptions{"tmux-256color", {"COLORTERM=truecolor"}});
  ASSERT_EQ(wait_for_screen(pane, kTop, kLeft, menu, kMenuTimeout, Look(), kDirect), "");
  EXPECT_EQ(compare_border(PaneScreen::parse(pane.capture()), kTop, kLeft, 31, 100, menu.border, kDirect), "");

  struct Press {
    const char* bytes;  // for send-keys -H
    std::vector<Key> so_far;
  };
  const Press presses[] = {
      {"1b 5b 42", {down}},
      {"1b 4f 42", {down, down}},
      {"1b 5b 41", {down, down, up}},
      {"1b 4f 41", {down, down, up, up}},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.bytes);
    pane.send_keys(std::string("-H ") + p.bytes);
    EXPECT_EQ(wait_for_screen(pane, kTop, kLeft, headless_screen(p.so_far), kStartTimeout, Look(), kDirect), "");
  }

  pane.send_keys("Escape");
  ASSERT_TRUE(comes_to_show(pane, "[done]", kMenuTimeout)) << pane.text();
  const PaneScreen after = PaneScreen::parse(pane.capture());
  EXPECT_EQ(compare_screen(after, kTop, kLeft, closing, Look(), kDirect), "");
  EXPECT_EQ(compare_border(after, kTop, kLeft, kTop + 25, 100, closing.border, kDirect), "")
      << "the margins above and beside it";
  EXPECT_EQ(after.find_row("[exit 0]"), kTop + 25) << pane.text();
  EXPECT_EQ(terminal_not_restored(pane), "");
}

// On the monochrome adapter the demo's colours become the display's
// levels: its grey fill dark on light, its menu bright, its shadow not
// displayed; no border.
TEST_F(DemoInTmux, MonochromeAdapterShowsTheMainMenuAsTheMonochromeDisplayWould) {
  const Frame menu = headless_screen({}, kMda);
  std::vector<std::string> program = kDemo;
  program.insert(program.end(), {"--adapter", "mda", "--phosphor", "white"});
  TmuxPane pane(82, 25, program);
  const Look look = Look::of(kMda, Phosphor::kWhite);
  ASSERT_EQ(wait_for_screen(pane, 0, 1, menu, kMenuTimeout, look), "");
  EXPECT_EQ(compare_border(PaneScreen::parse(pane.capture()), 0, 1, 25, 82, 0), "");
  EXPECT_NE(menu.border, 0) << "a colour border, not shown";
}

TEST_F(DemoInTmux, BadAdapterIsOneLineOnStderrAndStatus2) {
  struct Case {
    std::string args;
    std::string message;
  };
  for (const Case& c : {Case{"--adapter hercules", "unknown adapter 'hercules', not cga, ega, vga or mda"},
                        Case{"--adapter", "option --adapter needs a value"},
                        Case{"--adapter vga --phosphor amber", "option --phosphor needs --adapter mda"}}) {
    SCOPED_TRACE(c.args);
    int status = -1;
    const std::string out = run_command(shell_quote(kDemo[0]) + " " + c.args + " </dev/null 2>&1", &status);
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(out.starts_with("vitrine-demo: " + c.message)) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

}  // namespace
}  // namespace vitrine::test
