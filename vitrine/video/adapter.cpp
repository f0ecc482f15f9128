/*
 * Asks the video BIOS for the current mode and derives the segment, status port and column count.
 */
#include "vitrine/video/internal/adapter.hpp"

namespace vitrine::video {

Adapter select_adapter() {
  Machine& pc = current_pc();
  Registers r;
  r.ah = 0x0F;
  pc.int10(r);
  const bool mono = r.al == kMonoMode;
  return {pc, mono ? kMonoSegment : kColourSegment, mono ? kMonoStatusPort : kColourStatusPort, r.ah};
}

}  // namespace vitrine::video
