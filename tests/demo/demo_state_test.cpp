#include <gtest/gtest.h>

#include <functional>

#include "demo/program_state.hpp"
#include "demo/shows.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/window/window_record.hpp"

namespace vitrine::demo_test {
namespace {

// What each demonstration leaves behind when it returns to the main menu.
struct Leaves {
  const char* name;
  std::function<void()> show;
  std::vector<headless::ScriptInput> keys;
  uint8_t border, color;
  std::array<int16_t, 5> window;  // WROW, WCOL, WROWS, WCOLS, WATTR
};

TEST(DemoState, WhatEachDemoLeaves) {
  const Leaves table[] = {
      {"MakeWindow demo", demo::makewindow_demo, {}, 1, 112, {9, 16, 8, 52, 112}},
      {"MakeMenu demo", demo::makemenu_demo, {Key::ordinary(27)}, 1, 112, {9, 16, 8, 52, 112}},
      {"Save and Restore demo", demo::save_restore_demo, {}, 1, 112, {9, 16, 8, 52, 112}},
  };
  for (const Leaves& l : table) {
    SCOPED_TRACE(l.name);
    headless::SnapshotRecorder recorder;
    headless::ScriptedPC pc(kVga, l.keys, recorder);
    demo::reset_program_state();
    ASSERT_EQ(pc.run(l.show).end, headless::RunEnd::kEnded);
    EXPECT_EQ(pc.border(), l.border);
    EXPECT_EQ(pc.console_color(), l.color);
    EXPECT_EQ((std::array{WROW, WCOL, WROWS, WCOLS, WATTR}), l.window);
  }
}

TEST(DemoState, MakeMenuDemoGivesChoiceBack) {
  for (const int16_t before : {int16_t{2}, int16_t{5}, int16_t{0}}) {
    SCOPED_TRACE(before);
    headless::SnapshotRecorder recorder;
    // Pop Screen 2, any key, then Esc: CHOICE is 2, then 0, inside.
    headless::ScriptedPC pc(kVga, {Key::extended(80), Key::ordinary(13), Key::ordinary('x'), Key::ordinary(27)},
                            recorder);
    demo::reset_program_state();
    CHOICE = before;
    ASSERT_EQ(pc.run(demo::makemenu_demo).end, headless::RunEnd::kEnded);
    EXPECT_EQ(CHOICE, before);
    EXPECT_EQ(ITEMCOUNT, 4);  // the rest of the block stays as the demo set it
    EXPECT_EQ(MENUTITLE, "[ MENU DEMO ]");
  }
}

TEST(DemoState, SaveArraysHoldTheirScreens) {
  headless::SnapshotRecorder recorder;
  headless::ScriptedPC pc(kVga, {}, recorder);
  demo::reset_program_state();
  pc.run(demo::save_restore_demo);
  // Character + 256 x attribute: the explanation window's corner, then the
  // green and red windows' corners (border style 4).
  EXPECT_EQ(demo::FIRSTSAVE[8 * 80 + 15], 201 + 256 * 112);
  EXPECT_EQ(demo::SECONDSAVE[2 * 80 + 4], 213 + 256 * 32);
  EXPECT_EQ(demo::THIRDSAVE[5 * 80 + 28], 213 + 256 * 79);
  EXPECT_EQ(demo::SECONDSAVE[5 * 80 + 28], ' ' + 256 * 32);  // under the red window, later
}

}  // namespace
}  // namespace vitrine::demo_test
