#pragma once

#include <cstdint>
#include <span>

#include "vitrine/machine/machine.hpp"

namespace vitrine {

// The first frame after `frame` in the other blink phase (blink_hidden).
constexpr int64_t next_blink_phase(int64_t frame) { return (frame / 16 + 1) * 16; }

// Whether one of `cells` (character and attribute bytes, an even number
// of them) has the blink bit (attribute bit 7) set.
bool cells_blink(std::span<const uint8_t> cells);

// Whether a cell of the page has the blink bit set.
inline bool page_blinks(std::span<const uint8_t, kPageBytes> page) { return cells_blink(page); }

// For a host that shows frames: the first frame after `frame` that can look
// different with nothing written, the next blink phase while a cell blinks,
// else kNoFrame (see Host::next_frame_wanted).
int64_t next_frame_to_show(const Machine& pc, int64_t frame);

}  // namespace vitrine
