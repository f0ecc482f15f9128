#include "vitrine/machine/display_profile.hpp"

#include <limits>

namespace vitrine {
namespace {

// A day of nanoseconds times a 28 MHz clock needs more than 64 bits.
__extension__ typedef __int128 Wide;

// Times, dots, lines and ticks count from power-on and are never negative.
// In 64 bits while they fit (the first ten minutes of a 28 MHz clock): a
// retrace wait asks twice, and the wide division takes several times as long.
int64_t floor_div(Wide a, Wide b) {
  constexpr Wide kNarrow = std::numeric_limits<uint64_t>::max();
  if (a >= 0 && a <= kNarrow && b > 0 && b <= kNarrow) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) / static_cast<uint64_t>(b));
  }
  return static_cast<int64_t>(a / b);
}
int64_t ceil_div(Wide a, Wide b) { return floor_div(a + b - 1, b); }

}  // namespace

std::optional<DisplayProfile> profile_named(std::string_view name) {
  for (const DisplayProfile& p : {kCga, kEga, kVga, kMda}) {
    if (p.name == name) return p;
  }
  return std::nullopt;
}

int64_t DisplayTiming::dots_at(Nanos t) const {
  return floor_div(static_cast<Wide>(t) * p_.dot_clock_hz, kNanosPerSecond);
}

Nanos DisplayTiming::dot_time(int64_t dot) const {
  return ceil_div(static_cast<Wide>(dot) * kNanosPerSecond, p_.dot_clock_hz);
}

int64_t DisplayTiming::line_at(Nanos t) const { return dots_at(t) / p_.dots_per_line; }

Nanos DisplayTiming::line_start(int64_t line) const { return dot_time(line * p_.dots_per_line); }

bool DisplayTiming::has_edge(int64_t line) const {
  return !p_.high_through_vblank || line % p_.lines_per_frame < p_.displayed_lines;
}

bool DisplayTiming::status_bit0(Nanos t) const {
  const int64_t d = dots_at(t);
  const int64_t line = d / p_.dots_per_line;
  const int64_t x = d % p_.dots_per_line;
  if (p_.high_through_vblank && line % p_.lines_per_frame >= p_.displayed_lines) return true;
  return x >= p_.pulse_start && x < p_.pulse_end;
}

Nanos DisplayTiming::next_retrace_start(Nanos t) const {
  const int64_t d = dots_at(t);
  int64_t line = d / p_.dots_per_line;
  if (!(has_edge(line) && d % p_.dots_per_line < p_.pulse_start)) {
    ++line;
    if (!has_edge(line)) line = (line / p_.lines_per_frame + 1) * p_.lines_per_frame;
  }
  return dot_time(line * p_.dots_per_line + p_.pulse_start);
}

Nanos DisplayTiming::vblank_start(int64_t frame) const {
  return line_start(frame * p_.lines_per_frame + p_.displayed_lines);
}

Nanos DisplayTiming::next_vblank_start(Nanos t) const {
  int64_t frame = frame_at(t);
  while (vblank_start(frame) <= t) ++frame;
  return vblank_start(frame);
}

Nanos DisplayTiming::frame_period() const { return line_start(p_.lines_per_frame) - line_start(0); }

int64_t ticks_at(Nanos t) {
  return floor_div(static_cast<Wide>(t) * kPitHz, static_cast<Wide>(kPitCountsPerTick) * kNanosPerSecond);
}

Nanos tick_time(int64_t tick) {
  return ceil_div(static_cast<Wide>(tick) * kPitCountsPerTick * kNanosPerSecond, kPitHz);
}

}  // namespace vitrine
