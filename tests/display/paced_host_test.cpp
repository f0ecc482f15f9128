#include "vitrine/display/paced_host.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "vitrine/display/blink.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/mouse_calls.hpp"
#include "vitrine/video/rectangle.hpp"

namespace vitrine {
namespace {

constexpr Nanos kStart = 5'000'000'000;  // the fake clock's origin is arbitrary

// A wait with no end and nothing to end it: the real host would sleep on.
struct SleptForever {};

// A terminal on a clock that moves only when the host sleeps (or a
// present is made slow): no real time passes in these tests. Like a real
// one, it writes only pictures that differ from the one it shows, and
// draws all again after a resize.
class FakePort final : public InputSource, public OutputPort {
 public:
  struct Presented {
    int64_t frame;
    Nanos wall;         // on the machine's time scale
    Nanos machine_now;  // where the machine's clock stood
    uint8_t first_char;
    uint8_t second_char;
  };

  explicit FakePort(FramesWanted frames = {}) : wanted(frames) {}

  Nanos clock() override { return now_; }
  FramesWanted frames_wanted() const override { return wanted; }
  void key_wait(bool waiting, Nanos) override { key_waits.push_back(waiting); }

  bool wait_until(Nanos deadline, const KeyboardBuffer&) override {
    ++waits;
    if (!events_.empty() && events_.front().at <= deadline) {
      now_ = std::max(now_, events_.front().at);
      if (events_.front().resize) {
        events_.pop_front();
        shown_.reset();
        ++resizes_seen;
      }
      return true;
    }
    if (deadline == kNever) throw SleptForever{};
    now_ = std::max(now_, deadline + oversleep);
    return false;
  }

  void read_input(KeyboardBuffer& keys) override {
    while (!events_.empty() && !events_.front().resize && events_.front().at <= now_) {
      const Event e = events_.front();
      events_.pop_front();
      if (!e.click) {
        keys.push(e.key);
      } else if (mouse_) {
        mouse_->press(kLeftButton, e.row, e.col);
        mouse_->release(kLeftButton, e.row, e.col);
      }
    }
  }

  void use_mouse(MouseDriver* mouse) override {
    mouse_ = mouse;
    mouse_told.push_back(mouse != nullptr);
  }

  void present(const Frame& frame) override {
    const bool same = shown_ && shown_->page == frame.page && shown_->border == frame.border &&
                      shown_->cursor == frame.cursor &&
                      (blink_hidden(shown_->number) == blink_hidden(frame.number) || !page_blinks(frame.page));
    shown_ = frame;
    if (same) return;
    presented.push_back({frame.number, now_ - kStart, pc ? pc->now() : -1, frame.page[0], frame.page[2]});
    now_ += present_cost;
  }

  // A key typed, or the display resized, at machine time t (in order).
  void type_at(Nanos t, Key key) { events_.push_back({kStart + t, key, false}); }
  void resize_at(Nanos t) { events_.push_back({kStart + t, {}, true}); }
  // A click of the left button on a 0-based cell, dropped unless the
  // program has its mouse driver on.
  void click_at(Nanos t, int row, int col) { events_.push_back({kStart + t, {}, false, true, row, col}); }
  void set_wall(Nanos t) { now_ = kStart + t; }

  const Machine* pc = nullptr;
  FramesWanted wanted;
  std::vector<bool> key_waits;  // as the host told the port
  Nanos present_cost = 0;
  Nanos oversleep = 0;  // how late each timed sleep ends, as a browser's timers do
  int waits = 0;
  int resizes_seen = 0;
  std::vector<Presented> presented;
  std::vector<bool> mouse_told;  // on or off, as the host told the port

 private:
  struct Event {
    Nanos at;
    Key key;
    bool resize;
    bool click = false;
    int row = 0, col = 0;
  };
  Nanos now_ = kStart;
  MouseDriver* mouse_ = nullptr;
  std::deque<Event> events_;
  std::optional<Frame> shown_;
};

struct Paced {
  explicit Paced(FramesWanted wanted = {}) : port(wanted), host(pc, port, port), scope(pc) { port.pc = &pc; }
  // A write into page 0 that takes no time.
  void draw(uint8_t ch, uint8_t attr = 0x07, uint16_t cell = 0) {
    pc.poke(pc.profile().segment, static_cast<uint16_t>(cell * 2), ch);
    pc.poke(pc.profile().segment, static_cast<uint16_t>(cell * 2 + 1), attr);
  }
  Machine pc;
  FakePort port;
  PacedHost host;
  PcScope scope;
};

TEST(PacedHost, EachFrameThatChangedIsShownWhenTheWallClockReachesIt) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  for (int64_t f = 0; f < 5; ++f) {
    t.draw(static_cast<uint8_t>('a' + f));
    t.pc.advance_to(timing.vblank_start(f));
  }
  ASSERT_EQ(t.port.presented.size(), 5u);
  for (int64_t f = 0; f < 5; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const FakePort::Presented& p = t.port.presented[static_cast<size_t>(f)];
    EXPECT_EQ(p.frame, f);
    EXPECT_EQ(p.first_char, 'a' + f);
    EXPECT_EQ(p.wall, timing.vblank_start(f));
    EXPECT_EQ(p.machine_now, timing.vblank_start(f));
  }
}

TEST(PacedHost, SleepsThatEndLateKeepTheMachinesTime) {
  // A second of cell writes, each after a retrace wait, takes the same
  // emulated time however late each frame's sleep ends.
  const auto work = [](Nanos late) {
    Paced t;
    t.port.oversleep = late;
    for (int pass = 0; pass < 14; ++pass) QFILL(1, 1, 25, 80, 'a' + pass, 0x1F);
    return std::pair(t.pc.now(), t.port.presented.size());
  };
  const auto [on_time, frames] = work(0);
  for (const Nanos late : {Nanos{1'000'000}, Nanos{4'000'000}, Nanos{10'000'000}}) {
    SCOPED_TRACE("each sleep " + std::to_string(late) + " ns late");
    const auto [now, shown] = work(late);
    EXPECT_EQ(now, on_time);
    EXPECT_EQ(shown, frames) << "no frame skipped";
  }
}

TEST(PacedHost, MachineRunsAheadOfTheWallClockByAtMostOneFrame) {
  Paced t;
  const Nanos frame = t.pc.timing().frame_period();
  // A second of cell writes, each after a retrace wait.
  for (int pass = 0; pass < 14; ++pass) QFILL(1, 1, 25, 80, 'a' + pass, 0x1F);
  ASSERT_GE(t.port.presented.size(), 60u);
  for (const FakePort::Presented& p : t.port.presented) {
    SCOPED_TRACE("frame " + std::to_string(p.frame));
    EXPECT_LE(p.machine_now, p.wall);
    EXPECT_LE(t.pc.timing().vblank_start(p.frame) - frame, p.wall);
  }
  EXPECT_LE(t.pc.now() - t.host.wall(), frame);
  EXPECT_GE(t.pc.now() - t.host.wall(), 0 - frame);
}

TEST(PacedHost, AHostThatFallsBehindSkipsFramesAndCatchesUp) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  const Nanos frame = timing.frame_period();
  t.port.present_cost = 3 * frame + frame / 2;
  // An animation: every frame differs from the last.
  auto animate = [&](Nanos until) {
    for (uint8_t ch = 0; t.pc.now() < until; ++ch) {
      t.draw(ch);
      t.pc.advance_to(t.pc.now() + frame);
    }
  };
  animate(2 * kNanosPerSecond);
  const auto& shown = t.port.presented;
  ASSERT_GE(shown.size(), 10u);
  for (size_t i = 1; i < shown.size(); ++i) {
    SCOPED_TRACE("present " + std::to_string(i));
    EXPECT_GE(shown[i].frame - shown[i - 1].frame, 3) << "frames in between are skipped";
    EXPECT_LE(shown[i].frame - shown[i - 1].frame, 4);
  }
  EXPECT_LE(t.host.wall() - t.pc.now(), t.port.present_cost) << "the machine's clock follows the wall clock";

  // A process that was stopped for ten seconds goes on from the wall clock.
  t.port.present_cost = 0;
  t.port.set_wall(t.pc.now() + 10 * kNanosPerSecond);
  const size_t before = shown.size();
  animate(t.pc.now() + 2 * frame);
  ASSERT_GT(shown.size(), before);
  EXPECT_GE(t.pc.now(), 10 * kNanosPerSecond);
  EXPECT_LE(shown.size() - before, 3u);
}

TEST(PacedHost, AProgramThatDrawsBeforeEachPollSeesOneFramePass) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  t.pc.advance_to(timing.vblank_start(2) + 1000);
  for (int64_t f = 3; f < 10; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    t.draw(static_cast<uint8_t>('0' + f));
    EXPECT_FALSE(KEYWAITING());
    EXPECT_EQ(t.pc.now(), timing.vblank_start(f));
    EXPECT_EQ(t.host.wall(), timing.vblank_start(f));
    // Shown as the program began to wait, before the frame's end.
    EXPECT_EQ(t.port.presented.back().first_char, '0' + f);
    EXPECT_LT(t.port.presented.back().wall, timing.vblank_start(f));
  }
}

TEST(PacedHost, AnIdleMenuSleepsInOneWaitUntilAKey) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  t.draw('M', 0x70);
  const Nanos typed = 30 * kNanosPerSecond + 1234;
  t.port.type_at(typed, Key::extended(80));
  int polls = 0;
  while (!KEYWAITING()) ++polls;
  EXPECT_EQ(polls, 1) << "one frame passes after the drawing, then the wait lasts until the key";
  EXPECT_EQ(t.port.waits, 2);
  EXPECT_EQ(t.port.presented.size(), 1u) << "the menu as it began to wait";
  EXPECT_EQ(t.pc.now(), typed);
  EXPECT_EQ(t.pc.frame(), timing.frame_at(typed));
  EXPECT_EQ(t.pc.ticks(), ticks_at(typed));
  EXPECT_EQ(READKEY(), std::string({'\0', '\x50'}));
  // With nothing typed, the wait would have no end.
  EXPECT_THROW(KEYWAITING(), SleptForever);
}

TEST(PacedHost, APortHasTheMouseWhileTheProgramHasItOnAndAClickWakesTheProgram) {
  Paced t;
  t.pc.mouse().install();
  const Nanos clicked = 3 * kNanosPerSecond;
  t.port.click_at(kNanosPerSecond, 1, 1);  // before the program asks: dropped
  t.port.type_at(2 * kNanosPerSecond, Key::ordinary('x'));
  t.port.click_at(clicked, 6, 29);
  t.port.type_at(4 * kNanosPerSecond, Key::ordinary('y'));
  while (!KEYWAITING()) {
  }
  READKEY();
  EXPECT_TRUE(t.port.mouse_told.empty()) << "the driver is not on yet";

  mouse_reset();
  mouse_show();
  while (mouse_presses(kLeftButton).count == 0 && !KEYWAITING()) {
  }
  EXPECT_EQ(t.port.mouse_told, std::vector<bool>{true});
  EXPECT_EQ(t.pc.now(), clicked) << "woken by the click, as by a key";
  EXPECT_EQ(mouse_releases(kLeftButton), (MouseCount{1, {7, 30}}));
  EXPECT_TRUE(t.pc.keyboard().empty());

  mouse_off();
  while (!KEYWAITING()) {
  }
  EXPECT_EQ(t.port.mouse_told, (std::vector<bool>{true, false}));
}

TEST(PacedHost, AKeyTypedMidSleepIsAnsweredAtOnceInOnePresentAndOneWakeUp) {
  const DisplayTiming timing(kVga);
  const Nanos frame = timing.frame_period();
  struct Case {
    const char* name;
    Nanos typed;
    Nanos work;  // wall time the program takes to answer
  };
  // The answer, drawn over a frame's end, still goes out in one piece,
  // even when that end's time has come while the program drew it.
  const Case cases[] = {
      {"early in a frame", timing.vblank_start(200) + frame / 4, 0},
      {"just before a frame's end", timing.vblank_start(300) - 1000, 0},
      {"answered past the frame's end", timing.vblank_start(300) - 1000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paced t;
    t.draw('A');
    t.port.type_at(c.typed, Key::ordinary('x'));
    while (!KEYWAITING()) {
    }
    EXPECT_EQ(t.pc.now(), c.typed);
    const size_t before = t.port.presented.size();
    const int waits = t.port.waits;
    READKEY();
    t.draw('B', 0x07, 0);
    t.port.set_wall(c.typed + c.work);
    t.pc.advance_to(c.typed + 3000);  // the answer takes machine time
    t.draw('C', 0x07, 1);
    EXPECT_THROW(
        {
          while (!KEYWAITING()) {
          }
        },
        SleptForever);
    ASSERT_EQ(t.port.presented.size(), before + 1) << "one present per answer";
    const FakePort::Presented& p = t.port.presented.back();
    EXPECT_EQ(p.wall, c.typed + c.work) << "shown as the program waits again, not at the frame's end";
    EXPECT_EQ(p.first_char, 'B');
    EXPECT_EQ(p.second_char, 'C');
    EXPECT_EQ(t.port.waits - waits, 1) << "then one wait until the next key: no wake-up for nothing";
  }
}

// A program that draws on after answering a key (an animation) is paced
// again from its next wait: each picture shown when its frame comes.
TEST(PacedHost, AProgramThatDrawsOnAfterAnAnswerKeepsItsPace) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  const Nanos typed = timing.vblank_start(100) + 5000;
  t.draw('A');
  t.port.type_at(typed, Key::ordinary('x'));
  while (!KEYWAITING()) {
  }
  READKEY();
  for (int64_t f = 101; f < 106; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    t.draw(static_cast<uint8_t>('0' + f % 10));
    EXPECT_FALSE(KEYWAITING());
    EXPECT_EQ(t.pc.now(), timing.vblank_start(f));
    EXPECT_EQ(t.port.presented.back().first_char, '0' + f % 10);
    // The answer at once; each picture after it not before its frame began.
    EXPECT_EQ(t.port.presented.back().wall, f == 101 ? typed : timing.vblank_start(f - 1));
  }
}

TEST(PacedHost, ABlinkingCellWakesTheHostAtEachPhase) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  t.draw('*', 0x8F);
  const Nanos typed = timing.vblank_start(200) + 5;
  t.port.type_at(typed, Key::ordinary('x'));
  while (!KEYWAITING()) {
  }
  // After the frame it was drawn in, one present at each phase: frames 16,
  // 32, ... 192, each when the wall clock reaches it.
  std::vector<int64_t> phases;
  for (const FakePort::Presented& p : t.port.presented) {
    if (p.frame == 0) continue;
    phases.push_back(p.frame);
    EXPECT_EQ(p.wall, timing.vblank_start(p.frame));
    EXPECT_NE(blink_hidden(p.frame), blink_hidden(p.frame - 1));
  }
  std::vector<int64_t> expected;
  for (int64_t f = 16; f <= 192; f += 16) expected.push_back(f);
  EXPECT_EQ(phases, expected);
  EXPECT_EQ(t.pc.now(), typed);

  // Once nothing blinks, the host sleeps on.
  t.draw('*', 0x0F);
  t.port.type_at(typed + 10 * kNanosPerSecond, Key::ordinary('y'));
  const size_t before = t.port.presented.size();
  READKEY();
  while (!KEYWAITING()) {
  }
  EXPECT_LE(t.port.presented.size() - before, 2u);
}

TEST(PacedHost, ADelayWithABlinkingCellWakesAtEachPhaseAndEndsOnItsTick) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  t.draw('*', 0x8F);
  DELAY(2);  // 36 ticks
  EXPECT_EQ(t.pc.ticks(), 36);
  EXPECT_EQ(t.pc.now(), tick_time(36));
  std::vector<int64_t> phases;
  for (const FakePort::Presented& p : t.port.presented) phases.push_back(p.frame);
  std::vector<int64_t> expected{0};  // as the pause began
  for (int64_t f = 16; timing.vblank_start(f) <= tick_time(36); f += 16) expected.push_back(f);
  EXPECT_EQ(phases, expected);
  EXPECT_EQ(t.port.waits, static_cast<int>(expected.size()));
}

TEST(PacedHost, AResizeWakesTheHostToPresentAgain) {
  Paced t;
  t.draw('R');
  const Nanos resized = 3 * kNanosPerSecond;
  t.port.resize_at(resized);
  t.port.type_at(resized + kNanosPerSecond, Key::ordinary('x'));
  while (!KEYWAITING()) {
  }
  EXPECT_EQ(t.port.resizes_seen, 1);
  ASSERT_EQ(t.port.presented.size(), 2u);
  EXPECT_EQ(t.port.presented[1].wall, resized);
  EXPECT_EQ(t.port.presented[1].first_char, 'R');
  EXPECT_EQ(t.pc.now(), resized + kNanosPerSecond);

  // And during a DELAY.
  t.port.resize_at(t.pc.now() + kNanosPerSecond / 2);
  const size_t before = t.port.presented.size();
  DELAY(1);
  EXPECT_EQ(t.port.resizes_seen, 2);
  ASSERT_EQ(t.port.presented.size() - before, 1u);
  EXPECT_EQ(t.port.presented.back().wall, resized + 3 * kNanosPerSecond / 2);
}

TEST(PacedHost, KeysTypedWhileTheProgramDrawsWaitInTheBuffer) {
  Paced t;
  const Nanos frame = t.pc.timing().frame_period();
  for (int i = 0; i < 20; ++i) t.port.type_at(frame / 2 + i, Key::ordinary(static_cast<uint8_t>('a' + i)));
  QFILL(1, 1, 25, 80, 'x', 0x07);  // a few frames of drawing
  EXPECT_EQ(t.pc.keyboard().size(), KeyboardBuffer::kCapacity) << "the rest were dropped";
  EXPECT_EQ(READKEY(), "a");
}

TEST(PacedHost, DelayTakesItsTimeOnTheWallClockInOneSleep) {
  Paced t;
  t.draw('D');
  DELAY(4);
  EXPECT_EQ(t.pc.ticks(), 73);
  EXPECT_EQ(t.pc.frame(), t.pc.timing().frame_at(tick_time(73)));
  EXPECT_GE(t.host.wall(), tick_time(73) - t.pc.timing().frame_period());
  EXPECT_EQ(t.port.waits, 1);
  EXPECT_EQ(t.port.presented.size(), 1u) << "as the pause begins";
  EXPECT_EQ(t.port.presented.front().wall, 0);
}

// A port that draws the cursor's blink itself is woken at each of its
// phases while the cursor is on the screen, and not otherwise.
TEST(PacedHost, APortThatWantsCursorPhasesIsWokenAtEachWhileTheCursorShows) {
  struct Case {
    const char* name;
    FramesWanted wanted;
    bool cursor_on_screen;
    int polls;  // before the key at frame 100
  };
  const Case cases[] = {
      {"cursor phases wanted", {.cursor_phases = true}, true, 1 + 100 / 8},
      {"the cursor off the screen", {.cursor_phases = true}, false, 1},
      {"not wanted", {}, true, 1},
      {"every frame", {.every_frame = true}, true, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paced t(c.wanted);
    t.draw('M');
    if (!c.cursor_on_screen) {
      Registers r{.ah = 2, .dh = kScreenRows};  // the cursor below the last row, as programs hide it
      t.pc.int10(r);
    }
    const Nanos typed = t.pc.timing().vblank_start(100) + 1000;
    t.port.type_at(typed, Key::ordinary('x'));
    int polls = 0;
    std::vector<int64_t> woken_at;
    while (!KEYWAITING()) {
      ++polls;
      woken_at.push_back(t.pc.frame());
    }
    EXPECT_EQ(polls, c.polls);
    EXPECT_EQ(t.pc.now(), typed);
    if (c.wanted.cursor_phases && c.cursor_on_screen) {
      for (size_t i = 2; i < woken_at.size(); ++i) EXPECT_EQ(woken_at[i] - woken_at[i - 1], 8) << i;
    }
  }
}

// The input is told when the program starts waiting for a key and when it
// stops: a key came, or a frame ended while it worked without polling.
TEST(PacedHost, TheInputIsToldWhenTheProgramWaitsForAKeyAndWhenItStops) {
  Paced t;
  const Nanos frame = t.pc.timing().frame_period();
  t.draw('A');
  t.port.type_at(kNanosPerSecond, Key::ordinary('x'));
  while (!KEYWAITING()) {
  }
  EXPECT_EQ(t.port.key_waits, (std::vector<bool>{true, false})) << "the frame that passed inside the wait ends none";
  READKEY();
  t.draw('B');
  t.pc.advance_to(t.pc.now() + 2 * frame);
  EXPECT_EQ(t.port.key_waits.size(), 2u) << "told only of a change";
  EXPECT_THROW(KEYWAITING(), SleptForever);
  t.draw('C');
  t.pc.advance_to(t.pc.now() + 2 * frame);
  EXPECT_EQ(t.port.key_waits, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace vitrine
