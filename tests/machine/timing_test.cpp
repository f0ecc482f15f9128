// The display timing model, the BIOS clock and the retrace wait's pace.

#include <gtest/gtest.h>

#include <cmath>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

struct ProfileCase {
  DisplayProfile profile;
  int64_t retrace_starts_per_second;
  double whole_screen_ms;  // 2000 cells, one retrace start each
};

const ProfileCase kProfiles[] = {
    {kCga, 11'985, 166.9},
    {kEga, 20'896, 95.7},
    {kVga, 28'035, 71.3},
    {kMda, 18'432, 108.5},
};

TEST(DisplayTiming, RetraceStartsPerSecondMatchTheAdapters) {
  for (const ProfileCase& c : kProfiles) {
    SCOPED_TRACE(c.profile.name);
    const DisplayTiming timing(c.profile);
    // Count one frame's edges; the rate is that many per frame period.
    int64_t edges = 0;
    const Nanos frame_end = timing.line_start(c.profile.lines_per_frame);
    for (Nanos t = timing.next_retrace_start(0); t < frame_end; t = timing.next_retrace_start(t)) ++edges;
    const double per_second = static_cast<double>(edges) * 1e9 / static_cast<double>(timing.frame_period());
    EXPECT_NEAR(per_second, static_cast<double>(c.retrace_starts_per_second), 1.0);
  }
}

TEST(DisplayTiming, EveryRetraceStartIsARisingEdgeOfBit0) {
  for (const ProfileCase& c : kProfiles) {
    SCOPED_TRACE(c.profile.name);
    const DisplayTiming timing(c.profile);
    Nanos t = 0;
    for (int i = 0; i < 3000; ++i) {
      const Nanos edge = timing.next_retrace_start(t);
      ASSERT_GT(edge, t);
      ASSERT_FALSE(timing.status_bit0(edge - 1)) << "at edge " << i;
      ASSERT_TRUE(timing.status_bit0(edge)) << "at edge " << i;
      // From inside the pulse the wait lets it run out and takes the next one.
      t = edge;
    }
  }
}

TEST(DisplayTiming, ColourAdaptersHoldBit0HighThroughTheVerticalBlank) {
  const DisplayTiming vga(kVga);
  const Nanos blank = vga.vblank_start(0);
  const Nanos next_frame = vga.line_start(kVga.lines_per_frame);
  for (Nanos t = blank; t < next_frame; t += 997) ASSERT_TRUE(vga.status_bit0(t));
  // The first wait inside the blank ends on line 0 of the next frame.
  EXPECT_EQ(vga.line_at(vga.next_retrace_start(blank)), kVga.lines_per_frame);
}

TEST(DisplayTiming, MonochromeSyncPulsesOnEveryLineVerticalBlankIncluded) {
  const DisplayTiming mda(kMda);
  int64_t edges = 0;
  const Nanos frame_end = mda.line_start(kMda.lines_per_frame);
  for (Nanos t = mda.next_retrace_start(0); t < frame_end; t = mda.next_retrace_start(t)) ++edges;
  EXPECT_EQ(edges, kMda.lines_per_frame);
  EXPECT_FALSE(mda.status_bit0(mda.vblank_start(0)));  // a blank line begins outside the pulse
}

TEST(DisplayTiming, FramesOfEachProfile) {
  const struct {
    DisplayProfile profile;
    double refresh_hz;
  } cases[] = {{kCga, 59.92}, {kEga, 59.70}, {kVga, 70.09}, {kMda, 49.82}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile.name);
    const DisplayTiming timing(c.profile);
    EXPECT_NEAR(1e9 / static_cast<double>(timing.frame_period()), c.refresh_hz, 0.01);
    // Event times come from the origin, so a day later they are still exact.
    const int64_t frames_a_day = 86400 * 70;
    EXPECT_EQ(timing.frame_at(timing.vblank_start(frames_a_day)), frames_a_day);
  }
}

TEST(RetraceWait, AWholeScreenPassTakesTheAdaptersTime) {
  for (const ProfileCase& c : kProfiles) {
    SCOPED_TRACE(c.profile.name);
    VirtualPC pc(c.profile);
    QPRINT(1, 1, "x", 7);  // start on a retrace edge
    const Nanos start = pc.now();
    pc.reset_counters();
    RECOLOR(7, 7);
    EXPECT_EQ(pc.counters().retrace_waits, 2000u);
    // Within one vertical blank: where the pass starts in the frame matters.
    EXPECT_NEAR(static_cast<double>(pc.now() - start) / 1e6, c.whole_screen_ms, 1.0);
  }
}

TEST(RetraceWait, WholeScreenRecolorIsFiveVgaFrames) {
  VirtualPC pc;
  QPRINT(1, 1, "x", 7);
  const Nanos start = pc.now();
  RECOLOR(7, 31);
  const Nanos line = pc.machine().timing().line_start(1);
  EXPECT_LE(std::llabs(pc.now() - start - 5 * pc.machine().timing().frame_period()), line);
}

TEST(BiosClock, TicksAtThePitRate) {
  EXPECT_EQ(ticks_at(0), 0);
  EXPECT_EQ(ticks_at(tick_time(1) - 1), 0);
  EXPECT_EQ(ticks_at(tick_time(1)), 1);
  EXPECT_NEAR(static_cast<double>(tick_time(1'000'000)) / 1e9, 1e6 * 65536.0 / 1193182.0, 1e-6);
}

TEST(Delay, CountsRoundedTickChanges) {
  const struct {
    double seconds;
    int64_t ticks;
  } cases[] = {{0, 0}, {1, 18}, {2, 36}, {4, 73}, {7, 127}, {10, 182}, {11, 200}, {-3, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    VirtualPC pc;
    QPRINT(1, 1, "x", 7);  // somewhere inside a tick
    const Nanos before = pc.now();
    const int64_t start = pc.machine().ticks();
    DELAY(c.seconds);
    if (c.ticks == 0) {
      EXPECT_EQ(pc.now(), before);
    } else {
      EXPECT_EQ(pc.now(), tick_time(start + c.ticks));  // returns on the last change
    }
  }
}

}  // namespace
}  // namespace vitrine
