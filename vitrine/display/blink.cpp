#include "vitrine/display/blink.hpp"

#include <bit>
#include <cstring>

namespace vitrine {

bool cells_blink(std::span<const uint8_t> cells) {
  // Eight bytes at a time: the machine looks at the page at every frame it
  // shows. The attributes are the odd bytes.
  constexpr uint64_t kAttributeTops =
      std::endian::native == std::endian::little ? 0x8000800080008000u : 0x0080008000800080u;
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 8 <= cells.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, cells.data() + i, 8);
    any |= word;
  }
  uint8_t rest = 0;
  for (i += 1; i < cells.size(); i += 2) rest |= cells[i];
  return (any & kAttributeTops) != 0 || (rest & 0x80) != 0;
}

int64_t next_frame_to_show(const Machine& pc, int64_t frame) {
  return page_blinks(pc.page0()) ? next_blink_phase(frame) : kNoFrame;
}

}  // namespace vitrine
