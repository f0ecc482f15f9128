// vitrine-demo in real terminals (tmux panes), against the same program on
// the headless PC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tmux_pane.hpp"
#include "vitrine/screen/virtual_pc.hpp"

namespace vitrine::test {
namespace {

const std::vector<std::string> kDemo{VITRINE_DEMO};
// The opening takes about 25 s of real time before the main menu.
constexpr std::chrono::seconds kMenuTimeout{180};

// The screen the demo shows on the headless PC once the keys are used up
// and it waits for another, or once it has ended.
Frame headless_screen(const std::vector<Key>& keys) {
  demo::reset_program_state();
  VirtualPC pc;
  for (const Key key : keys) pc.queue(key);
  try {
    demo::run_demo();
  } catch (const KeyboardStarved&) {
  }
  return Frame::of(pc.machine(), 0);
}

class DemoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Waits until the pane shows the frame at (top, left); the last difference
// when it does not.
std::string wait_for_screen(const TmuxPane& pane, int top, int left, const Frame& frame, std::chrono::seconds t) {
  std::string difference;
  TmuxPane::wait_until(
      [&] {
        difference = compare_screen(PaneScreen::parse(pane.capture()), top, left, frame);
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
  ASSERT_TRUE(TmuxPane::wait_until([&] { return shows(pane, "[done]"); }, kMenuTimeout)) << pane.text();
  const PaneScreen after = PaneScreen::parse(pane.capture(true));
  const int exit_row = after.find_row("[exit 0]");
  ASSERT_GE(exit_row, 25) << pane.text();
  EXPECT_EQ(compare_screen(after, exit_row - 25, 0, closing), "") << "the closing screen, left above the prompt";
  EXPECT_EQ(terminal_not_restored(pane), "");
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

}  // namespace
}  // namespace vitrine::test
