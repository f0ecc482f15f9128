#include "vitrine/display/paced_host.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "vitrine/screen/console.hpp"
#include "vitrine/screen/current_pc.hpp"
#include "vitrine/video/rectangle.hpp"

namespace vitrine {
namespace {

constexpr Nanos kStart = 5'000'000'000;  // the fake clock's origin is arbitrary

// A terminal on a clock that moves only when the host sleeps (or a
// present is made slow): no real time passes in these tests.
class FakePort final : public DisplayPort {
 public:
  struct Presented {
    int64_t frame;
    Nanos wall;         // on the machine's time scale
    Nanos machine_now;  // where the machine's clock stood
  };

  Nanos clock() override { return now_; }

  bool wait_until(Nanos deadline) override {
    ++waits;
    if (!typed_.empty() && typed_.front().first <= deadline) {
      now_ = std::max(now_, typed_.front().first);
      return true;
    }
    now_ = std::max(now_, deadline + oversleep);
    return false;
  }

  void read_input(KeyboardBuffer& keys) override {
    while (!typed_.empty() && typed_.front().first <= now_) {
      keys.push(typed_.front().second);
      typed_.pop_front();
    }
  }

  void present(const Frame& frame) override {
    presented.push_back({frame.number, now_ - kStart, pc ? pc->now() : -1});
    now_ += present_cost;
  }

  // A key typed at machine time t.
  void type_at(Nanos t, Key key) { typed_.emplace_back(kStart + t, key); }
  void set_wall(Nanos t) { now_ = kStart + t; }

  const Machine* pc = nullptr;
  Nanos present_cost = 0;
  Nanos oversleep = 0;  // how late each sleep ends, as a browser's timers do
  int waits = 0;
  std::vector<Presented> presented;

 private:
  Nanos now_ = kStart;
  std::deque<std::pair<Nanos, Key>> typed_;
};

struct Paced {
  Paced() : host(pc, port), scope(pc) { port.pc = &pc; }
  Machine pc;
  FakePort port;
  PacedHost host;
  PcScope scope;
};

TEST(PacedHost, EachFrameIsShownWhenTheWallClockReachesIt) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  t.pc.advance_to(timing.vblank_start(4));
  ASSERT_EQ(t.port.presented.size(), 5u);
  for (int64_t f = 0; f < 5; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const FakePort::Presented& p = t.port.presented[static_cast<size_t>(f)];
    EXPECT_EQ(p.frame, f);
    EXPECT_EQ(p.wall, timing.vblank_start(f));
    EXPECT_EQ(p.machine_now, timing.vblank_start(f));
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
  t.pc.advance_to(2 * kNanosPerSecond);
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
  t.pc.advance_to(t.pc.now() + 2 * frame);
  ASSERT_GT(shown.size(), before);
  EXPECT_GE(t.pc.now(), 10 * kNanosPerSecond);
  EXPECT_LE(shown.size() - before, 3u);
}

TEST(PacedHost, SleepsThatEndLateKeepTheMachinesTimeAndEveryFrame) {
  for (const Nanos late : {Nanos{1'000'000}, Nanos{4'000'000}, Nanos{10'000'000}}) {
    SCOPED_TRACE("each sleep " + std::to_string(late) + " ns late");
    Paced t;
    t.port.oversleep = late;
    const DisplayTiming& timing = t.pc.timing();
    t.pc.advance_to(timing.vblank_start(140));
    ASSERT_EQ(t.port.presented.size(), 141u) << "no frame skipped";
    for (const FakePort::Presented& p : t.port.presented) EXPECT_EQ(p.machine_now, timing.vblank_start(p.frame));
    EXPECT_LE(t.host.wall() - t.pc.now(), late);
  }
}

TEST(PacedHost, AnIdleKeyboardLetsOneFramePass) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  t.pc.advance_to(timing.vblank_start(2) + 1000);
  t.port.presented.clear();
  for (int64_t f = 3; f < 10; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_FALSE(KEYWAITING());
    EXPECT_EQ(t.pc.now(), timing.vblank_start(f));
    EXPECT_EQ(t.host.wall(), timing.vblank_start(f));
  }
  EXPECT_EQ(t.port.presented.size(), 7u);
}

// A host that sleeps through frames that would look the same, to every
// eighth frame's end.
struct PhaseHost : PacedHost {
  using PacedHost::PacedHost;
  Nanos idle_until(const Machine& pc) override {
    const int64_t next = pc.timing().frame_at(pc.timing().next_vblank_start(pc.now()));
    return pc.timing().vblank_start((next + 7) / 8 * 8);
  }
};

TEST(PacedHost, AnIdlePollMaySleepThroughSeveralFramesAndAKeyEndsItEarly) {
  Machine pc;
  FakePort port;
  port.pc = &pc;
  PhaseHost host(pc, port);
  PcScope scope(pc);
  const DisplayTiming& timing = pc.timing();
  pc.advance_to(timing.vblank_start(1) + 1000);
  const int waits = port.waits;
  EXPECT_FALSE(KEYWAITING());
  EXPECT_EQ(pc.now(), timing.vblank_start(8));
  ASSERT_EQ(port.presented.size(), 9u) << "every frame up to it shown";
  EXPECT_EQ(port.presented.back().frame, 8);
  EXPECT_EQ(port.waits - waits, 1) << "one sleep for the seven frames";

  const Nanos typed = timing.vblank_start(10) + 5000;
  port.type_at(typed, Key::ordinary('k'));
  EXPECT_TRUE(KEYWAITING());
  EXPECT_EQ(pc.now(), typed);
  EXPECT_EQ(port.presented.back().frame, 10);
  EXPECT_EQ(READKEY(), "k");

  // A sleep that ends a second late (a hidden tab) skips to the wall clock.
  port.oversleep = kNanosPerSecond;
  const size_t shown = port.presented.size();
  EXPECT_FALSE(KEYWAITING());
  EXPECT_GE(pc.now(), host.wall());
  EXPECT_LE(port.presented.size() - shown, 2u) << "frames skipped, not raced through";
}

TEST(PacedHost, AKeyTypedMidFrameIsSeenAtOnce) {
  Paced t;
  const DisplayTiming& timing = t.pc.timing();
  const Nanos typed = timing.vblank_start(5) + timing.frame_period() / 3;
  t.port.type_at(typed, Key::extended(80));
  int polls = 0;
  while (!KEYWAITING()) ++polls;
  EXPECT_EQ(polls, 6) << "frames 0 to 5 pass first";
  EXPECT_EQ(t.pc.now(), typed);
  EXPECT_EQ(t.port.presented.back().frame, 5);
  EXPECT_EQ(READKEY(), std::string({'\0', '\x50'}));
}

TEST(PacedHost, KeysTypedWhileTheProgramDrawsWaitInTheBuffer) {
  Paced t;
  const Nanos frame = t.pc.timing().frame_period();
  for (int i = 0; i < 20; ++i) t.port.type_at(frame / 2 + i, Key::ordinary(static_cast<uint8_t>('a' + i)));
  QFILL(1, 1, 25, 80, 'x', 0x07);  // a few frames of drawing
  EXPECT_EQ(t.pc.keyboard().size(), KeyboardBuffer::kCapacity) << "the rest were dropped";
  EXPECT_EQ(READKEY(), "a");
}

TEST(PacedHost, DelayTakesItsTimeOnTheWallClock) {
  Paced t;
  DELAY(4);
  EXPECT_EQ(t.pc.ticks(), 73);
  EXPECT_GE(t.host.wall(), tick_time(73) - t.pc.timing().frame_period());
  EXPECT_NEAR(static_cast<double>(t.port.presented.size()), 4.0 * 70.09, 2.0);
}

}  // namespace
}  // namespace vitrine
