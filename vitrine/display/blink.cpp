#include "vitrine/display/blink.hpp"

namespace vitrine {

bool page_blinks(std::span<const uint8_t, kPageBytes> page) {
  uint8_t any = 0;
  for (size_t i = 1; i < page.size(); i += 2) any |= page[i];
  return (any & 0x80) != 0;
}

int64_t next_frame_to_show(const Machine& pc, int64_t frame) {
  return page_blinks(pc.page0()) ? next_blink_phase(frame) : kNoFrame;
}

}  // namespace vitrine
