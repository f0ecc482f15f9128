// The mouse driver: present or absent, counts, show and hide, and the
// pointer drawn over the picture rather than into video memory.

#include <gtest/gtest.h>

#include "vitrine/display/frame.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

TEST(Mouse, AbsentDriverAnswersNothing) {
  VirtualPC pc;
  EXPECT_EQ(mouse_reset(), 0);
  pc.machine().mouse().press(kLeftButton, 3, 4);
  mouse_show();
  EXPECT_EQ(mouse_presses(kLeftButton).count, 0);
  EXPECT_FALSE(pc.machine().mouse().on());
  EXPECT_FALSE(pc.machine().mouse().shown_at());
}

TEST(Mouse, CountsPressesAndReleasesUntilAsked) {
  VirtualPC pc;
  MouseDriver& mouse = pc.machine().mouse();
  mouse.install();
  mouse.press(kLeftButton, 0, 0);  // before the program turns it on: not counted
  EXPECT_EQ(mouse_reset(), 2);
  EXPECT_EQ(mouse_position(), (MouseCell{13, 41})) << "centred";
  mouse.press(kLeftButton, 4, 9);
  mouse.release(kLeftButton, 5, 10);
  mouse.press(kLeftButton, 6, 11);
  mouse.press(kRightButton, 99, -5);  // held to the screen's edge
  EXPECT_EQ(mouse_buttons(), 3);
  EXPECT_EQ(mouse_presses(kLeftButton), (MouseCount{2, {7, 12}}));
  EXPECT_EQ(mouse_presses(kLeftButton), (MouseCount{0, {7, 12}})) << "counted again from 0";
  EXPECT_EQ(mouse_releases(kLeftButton), (MouseCount{1, {6, 11}}));
  EXPECT_EQ(mouse_presses(kRightButton), (MouseCount{1, {25, 1}}));
  EXPECT_EQ(mouse_presses(7), MouseCount{}) << "no such button";
  mouse.press(kMiddleButton, 0, 0);
  EXPECT_EQ(mouse_presses(kMiddleButton).count, 0) << "a two-button mouse has no middle one";
  EXPECT_EQ(mouse_position(), (MouseCell{25, 1}));
  mouse_off();
  EXPECT_FALSE(mouse.on());
  mouse.press(kLeftButton, 1, 1);
  EXPECT_EQ(mouse_presses(kLeftButton).count, 0);
}

TEST(Mouse, ShowAndHideNest) {
  VirtualPC pc;
  pc.machine().mouse().install();
  mouse_reset();
  pc.machine().mouse().move_to(3, 3);
  struct Step {
    void (*call)();
    bool shown;
  };
  const Step steps[] = {{mouse_show, true},  {mouse_show, true}, {mouse_hide, false}, {mouse_hide, false},
                        {mouse_show, false}, {mouse_show, true}, {mouse_off, false}};
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    s.call();
    EXPECT_EQ(pc.machine().mouse().shown_at().has_value(), s.shown);
  }
}

TEST(Mouse, PointerIsInvertedInTheFrameNotInVideoMemory) {
  VirtualPC pc;
  pc.machine().mouse().install();
  QFILL(1, 1, 25, 80, 'A', 0x1E);  // yellow on blue
  mouse_reset();
  mouse_show();
  EXPECT_FALSE(pc.machine().mouse().shown_at()) << "not drawn before the host has placed it";
  pc.machine().picture_shown();
  pc.machine().mouse().move_to(2, 3);
  EXPECT_TRUE(pc.machine().picture_changed()) << "the pointer drawn changes the picture";
  const Frame f = Frame::of(pc.machine(), 0);
  EXPECT_EQ(f.attr(2, 3), 0x69) << "yellow on blue inverted: light blue on brown";
  EXPECT_EQ(f.attr(2, 4), 0x1E);
  EXPECT_EQ(f.shown_page()[page_offset(PageCell{2, 3}) + 1], 0x69);
  EXPECT_EQ(pc.attr_at(3, 4), 0x1E) << "video memory keeps the cell";
}

}  // namespace
}  // namespace vitrine
