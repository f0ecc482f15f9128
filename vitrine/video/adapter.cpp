#include "vitrine/video/internal/adapter.hpp"

namespace vitrine::video {

Adapter select_adapter() {
  Machine& pc = current_pc();
  Registers r;
  r.ah = 0x0F;
  pc.int10(r);
  const bool mono = r.al == 7;
  return {pc, static_cast<uint16_t>(mono ? 0xB000 : 0xB800), static_cast<uint16_t>(mono ? 0x3BA : 0x3DA), r.ah};
}

}  // namespace vitrine::video
