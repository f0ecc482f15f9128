// The mouse driver: present or absent, counts, show and hide, and the
// pointer drawn over the picture rather than into video memory.

#include <gtest/gtest.h>

#include <vector>

#include "vitrine/display/frame.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

TEST(Mouse, AbsentDriverAnswersNothing) {
  VirtualPC pc;
  EXPECT_EQ(mouse_reset(), 0);
  // With no driver installed the press is dropped, and the calls below still return plain zero
  // answers.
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
  // The driver's own methods count rows and columns from 0, while the mouse_ functions answer from
  // 1. The centre, row 12 and column 40, is therefore reported as 13, 41, and a press at 4, 9 as
  // 5, 10.
  EXPECT_EQ(mouse_position(), (MouseCell{13, 41})) << "centred";
  mouse.press(kLeftButton, 4, 9);
  mouse.release(kLeftButton, 5, 10);
  mouse.press(kLeftButton, 6, 11);
  mouse.press(kRightButton, 99, -5);  // held to the screen's edge
  // One bit for each button held: left is 1 and right is 2. Left counts as down because its second
  // press came after its release.
  EXPECT_EQ(mouse_buttons(), 3);
  EXPECT_EQ(mouse_presses(kLeftButton), (MouseCount{2, {7, 12}}));
  // Asking clears the count but keeps the place of the last press.
  EXPECT_EQ(mouse_presses(kLeftButton), (MouseCount{0, {7, 12}})) << "counted again from 0";
  EXPECT_EQ(mouse_releases(kLeftButton), (MouseCount{1, {6, 11}}));
  EXPECT_EQ(mouse_presses(kRightButton), (MouseCount{1, {25, 1}}));
  EXPECT_EQ(mouse_presses(7), MouseCount{}) << "no such button";
  mouse.press(kMiddleButton, 0, 0);
  EXPECT_EQ(mouse_presses(kMiddleButton).count, 0) << "a two-button mouse has no middle one";
  // The middle press at 0, 0 was ignored altogether: it did not even move the pointer from where
  // the right press left it.
  EXPECT_EQ(mouse_position(), (MouseCell{25, 1}));
  mouse_off();
  EXPECT_FALSE(mouse.on());
  mouse.press(kLeftButton, 1, 1);
  EXPECT_EQ(mouse_presses(kLeftButton).count, 0);
}

TEST(Mouse, CountsOnlyChangesOfAButtonsState) {
  enum Event { kPress, kRelease };
  struct Step {
    Event event;
    int row, col;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    MouseCount presses, releases;
    MouseCell at;
  } cases[] = {
      {"a click", {{kPress, 3, 4}, {kRelease, 3, 5}}, {1, {4, 5}}, {1, {4, 6}}, {4, 6}},
      {"a press while down moves the pointer only",
       {{kPress, 1, 1}, {kPress, 9, 9}},
       {1, {2, 2}},
       {0, {1, 1}},
       {10, 10}},
      {"a release while up moves the pointer only", {{kRelease, 7, 7}}, {0, {1, 1}}, {0, {1, 1}}, {8, 8}},
      {"a press, a release, a release while up, a press",
       {{kPress, 0, 0}, {kRelease, 1, 1}, {kRelease, 2, 2}, {kPress, 3, 3}},
       {2, {4, 4}},
       {1, {2, 2}},
       {4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh PC for each case, so no button state or count carries over from the one before.
    VirtualPC pc;
    MouseDriver& mouse = pc.machine().mouse();
    mouse.install();
    mouse_reset();
    for (const Step& s : c.steps) {
      if (s.event == kPress) mouse.press(kLeftButton, s.row, s.col);
      if (s.event == kRelease) mouse.release(kLeftButton, s.row, s.col);
    }
    EXPECT_EQ(mouse_position(), c.at);
    // The place reported is that of the last counted event. In the fourth case the release at 2, 2
    // finds the button already up, so the release place stays at 2, 2 counted from 1, which is the
    // earlier release at 1, 1.
    EXPECT_EQ(mouse_presses(kLeftButton), c.presses);
    EXPECT_EQ(mouse_releases(kLeftButton), c.releases);
  }
}

TEST(Mouse, CountsStopAt32767) {
  VirtualPC pc;
  MouseDriver& mouse = pc.machine().mouse();
  mouse.install();
  mouse_reset();
  for (int i = 0; i < 40000; ++i) {
    mouse.press(kLeftButton, 1, 1);
    mouse.release(kLeftButton, 1, 1);
  }
  // The count saturates instead of wrapping, and the 7233 clicks above the limit are lost: the
  // next question answers 0, not the remainder.
  EXPECT_EQ(mouse_presses(kLeftButton).count, 32767);
  EXPECT_EQ(mouse_releases(kLeftButton).count, 32767);
  EXPECT_EQ(mouse_presses(kLeftButton).count, 0);
}

TEST(Mouse, ShowAndHideNest) {
  VirtualPC pc;
  pc.machine().mouse().install();
  mouse_reset();
  // The pointer is not drawn until it has been placed, so without this move even the first
  // mouse_show would leave it unseen.
  pc.machine().mouse().move_to(3, 3);
  struct Step {
    void (*call)();
    bool shown;
  };
  // Hides add up but shows do not. After two shows a single hide is enough to remove the pointer;
  // after two hides it takes two shows to bring it back.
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
  // Marks the present picture as seen, so that the change reported below can come only from the
  // pointer.
  pc.machine().picture_shown();
  pc.machine().mouse().move_to(2, 3);
  EXPECT_TRUE(pc.machine().picture_changed()) << "the pointer drawn changes the picture";
  const Frame f = Frame::of(pc.machine(), 0);
  // Inverting flips the three colour bits of both halves and leaves the bright and blink bits:
  // 0x1E ^ 0x77 = 0x69.
  EXPECT_EQ(f.attr(2, 3), 0x69) << "yellow on blue inverted: light blue on brown";
  EXPECT_EQ(f.attr(2, 4), 0x1E);
  EXPECT_EQ(f.shown_page()[page_offset(PageCell{2, 3}) + 1], 0x69);
  // The same cell as 2, 3 in the frame, since attr_at counts from 1.
  EXPECT_EQ(pc.attr_at(3, 4), 0x1E) << "video memory keeps the cell";
}

}  // namespace
}  // namespace vitrine
