#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vitrine/machine/video_addresses.hpp"

namespace vitrine {

// Emulated time: nanoseconds since the machine was switched on.
using Nanos = int64_t;

inline constexpr Nanos kNanosPerSecond = 1'000'000'000;

// The programmable interval timer: 1193182 Hz, one BIOS tick per 65536 counts.
inline constexpr int64_t kPitHz = 1'193'182;
inline constexpr int64_t kPitCountsPerTick = 65'536;

// One display adapter's timing, in dots of its dot clock.
//
// Bit 0 of the status port is 1 from `pulse_start` to `pulse_end` on every
// scan line; on the colour adapters it is also held at 1 through the whole
// vertical blank (one rising edge per displayed line), while on the
// monochrome adapter it is the horizontal sync alone, on every line.
struct DisplayProfile {
  std::string_view name;
  uint8_t mode;          // what INT 10h function 0Fh reports
  uint16_t segment;      // video memory segment of the displayed page
  uint16_t status_port;  // display status port
  int64_t dot_clock_hz;
  int64_t dots_per_line;
  int64_t lines_per_frame;
  int64_t displayed_lines;
  int64_t pulse_start;
  int64_t pulse_end;
  bool high_through_vblank;
};

inline constexpr DisplayProfile kCga{
    "cga", kColourTextMode, kColourSegment, kColourStatusPort, 14'318'180, 912, 262, 200, 640, 912, true};
inline constexpr DisplayProfile kEga{
    "ega", kColourTextMode, kColourSegment, kColourStatusPort, 16'257'000, 744, 366, 350, 640, 744, true};
inline constexpr DisplayProfile kVga{
    "vga", kColourTextMode, kColourSegment, kColourStatusPort, 28'322'000, 900, 449, 400, 720, 900, true};
inline constexpr DisplayProfile kMda{"mda", kMonoMode, kMonoSegment, kMonoStatusPort, 16'257'000, 882, 370, 350,
                                     738,   873,       false};

// The profile of that name ("cga", "ega", "vga", "mda"), or nothing.
std::optional<DisplayProfile> profile_named(std::string_view name);

// Exact event times of a profile, each computed from time 0 rather than by
// adding periods, so that nothing drifts however long the machine runs.
// A time in whole nanoseconds is the first nanosecond at or after the event.
class DisplayTiming {
 public:
  explicit DisplayTiming(const DisplayProfile& profile) : p_(profile) {}

  const DisplayProfile& profile() const { return p_; }

  // Scan lines are counted from 0 at time 0, across frames.
  int64_t line_at(Nanos t) const;
  Nanos line_start(int64_t line) const;

  // Bit 0 of the status port at time t.
  bool status_bit0(Nanos t) const;

  // The first rising edge of bit 0 strictly after t: where the retrace wait
  // ("until bit 0 reads 0, then until it reads 1") leaves the clock.
  Nanos next_retrace_start(Nanos t) const;

  // Frames are counted from 0; frame f's vertical blank begins at the start
  // of its first undisplayed line.
  int64_t frame_at(Nanos t) const { return line_at(t) / p_.lines_per_frame; }
  Nanos vblank_start(int64_t frame) const;
  // The first vertical blank that begins strictly after t.
  Nanos next_vblank_start(Nanos t) const;
  Nanos frame_period() const;

 private:
  int64_t dots_at(Nanos t) const;
  Nanos dot_time(int64_t dot) const;
  bool has_edge(int64_t line) const;

  DisplayProfile p_;
};

// BIOS time-of-day ticks at time t, and the time of the k-th tick change.
int64_t ticks_at(Nanos t);
Nanos tick_time(int64_t tick);

}  // namespace vitrine
