// Frames that show nothing new are skipped without a call to the host, and
// the clock, the frame numbers and the blink phase come out as if every
// frame had been handed over.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vitrine/display/blink.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

struct Handed {
  int64_t frame;
  Nanos at;
  std::array<uint8_t, kPageBytes> page;
  friend bool operator==(const Handed&, const Handed&) = default;
};

struct Clock {
  Nanos now;
  int64_t frame;
  int64_t ticks;
  friend bool operator==(const Clock&, const Clock&) = default;
};

enum class Wants { kEveryFrame, kNone, kBlinkPhases };

// Logs what it is handed; wants every frame, none, or the blink phases.
class LoggingHost final : public Host {
 public:
  explicit LoggingHost(Wants wants) : wants_(wants) {}

  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override {
    Handed h{frame, at, {}};
    std::copy(pc.page0().begin(), pc.page0().end(), h.page.begin());
    handed.push_back(h);
    return at;
  }
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override {
    switch (wants_) {
      case Wants::kEveryFrame:
        return frame + 1;
      case Wants::kNone:
        return kNoFrame;
      case Wants::kBlinkPhases:
        return next_frame_to_show(pc, frame);
    }
    return frame + 1;
  }

  std::vector<Handed> handed;

 private:
  Wants wants_;
};

// A program of writes, retrace waits, pauses and idle polls, with a
// blinking cell for part of it.
void program(Machine& pc) {
  QPRINT(1, 1, "Hello", 0x1F);
  DELAY(2);
  QPRINT(2, 1, "*", 0x8E);  // blinks
  for (int i = 0; i < 40; ++i) KEYWAITING();
  DELAY(1.5);
  QFILL(3, 1, 2, 80, 'x', 0x07);
  QPRINT(2, 1, "*", 0x0E);  // blinks no more
  pc.out(kColourSelectPort, 4);
  for (int i = 0; i < 10; ++i) KEYWAITING();
  DELAY(0.3);
  CURSORTO(10, 10);
  DELAY(0);
  for (int i = 0; i < 5; ++i) pc.wait_retrace(pc.profile().status_port);
  DELAY(7);
}

struct Outcome {
  std::vector<Handed> handed;
  Clock end;
};

Outcome run(const DisplayProfile& profile, Wants wants) {
  Machine pc(profile);
  LoggingHost host(wants);
  pc.attach(&host);
  {
    PcScope scope(pc);
    program(pc);
  }
  pc.attach(nullptr);
  return {host.handed, {pc.now(), pc.frame(), pc.ticks()}};
}

bool contains(const std::vector<Handed>& all, const Handed& h) {
  return std::find(all.begin(), all.end(), h) != all.end();
}

TEST(FrameSkipping, TheClockAndWhatIsHandedAgreeWithEveryFramePassing) {
  for (const DisplayProfile& profile : {kVga, kCga, kMda}) {
    SCOPED_TRACE(profile.name);
    const Outcome every = run(profile, Wants::kEveryFrame);
    ASSERT_GT(every.handed.size(), 500u);
    for (const Wants wants : {Wants::kNone, Wants::kBlinkPhases}) {
      SCOPED_TRACE(wants == Wants::kNone ? "wanting none" : "wanting the blink phases");
      const Outcome sparse = run(profile, wants);
      EXPECT_EQ(sparse.end, every.end);
      EXPECT_LT(sparse.handed.size() * 5, every.handed.size()) << "most frames showed nothing new";
      // Each frame handed is one every frame's run had, at the same time,
      // with the same picture; none that showed a change is missing.
      for (const Handed& h : sparse.handed) {
        EXPECT_TRUE(contains(every.handed, h)) << "frame " << h.frame;
      }
      for (size_t i = 1; i < every.handed.size(); ++i) {
        const Handed& h = every.handed[i];
        const bool changed = h.page != every.handed[i - 1].page;
        if (changed) {
          EXPECT_TRUE(contains(sparse.handed, h)) << "changed in frame " << h.frame;
        }
        const bool turns = page_blinks(h.page) && blink_hidden(h.frame) != blink_hidden(h.frame - 1);
        if (wants == Wants::kBlinkPhases && turns) {
          EXPECT_TRUE(contains(sparse.handed, h)) << "blink phase turns in frame " << h.frame;
        }
      }
    }
  }
}

TEST(FrameSkipping, AHostNewlyAttachedIsHandedTheNextFrameEnd) {
  Machine pc(kVga);
  LoggingHost before(Wants::kNone);
  pc.attach(&before);
  pc.advance_to(pc.timing().vblank_start(3));
  ASSERT_EQ(before.handed.size(), 2u);  // the first frame, and the last of the wait
  LoggingHost after(Wants::kNone);
  pc.attach(&after);
  pc.advance_to(pc.timing().vblank_start(10) - 1);
  // Nothing changed, but this host has not seen the picture.
  ASSERT_EQ(after.handed.size(), 2u);
  EXPECT_EQ(after.handed[0].frame, 4);
  EXPECT_EQ(after.handed[1].frame, 9);
  pc.attach(nullptr);
}

// Counts the frames handed over.
class CountingPC final : public VirtualPC {
 public:
  using VirtualPC::VirtualPC;
  int frames = 0;

 protected:
  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override {
    ++frames;
    return VirtualPC::frame_ended(pc, frame, at);
  }
};

TEST(FrameSkipping, APauseOfAnyLengthOnTheHeadlessPcHandsTwoFrames) {
  const struct {
    double seconds;
    int64_t ticks;
  } cases[] = {
      {10, 182}, {1e6, 18'206'482}, {1e9, 2'000'000'000}, {std::numeric_limits<double>::infinity(), 2'000'000'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s");
    CountingPC pc;
    QPRINT(1, 1, "wait", 0x8F);
    const int before = pc.frames;
    const int64_t start = pc.machine().ticks();
    DELAY(c.seconds);
    EXPECT_EQ(pc.frames - before, 2) << "the first after the writing, and the last";
    EXPECT_EQ(pc.machine().ticks(), start + c.ticks);
    EXPECT_EQ(pc.now(), tick_time(start + c.ticks));
    EXPECT_EQ(pc.machine().frame(), pc.machine().timing().frame_at(pc.now()));
  }
}

}  // namespace
}  // namespace vitrine
