#pragma once

// What every direct-video routine does before it touches video memory.
// Internal to the video layer.

#include <cstdint>

#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/video_addresses.hpp"

namespace vitrine::video {

// The adapter as INT 10h function 0Fh reports it, chosen afresh on each call.
struct Adapter {
  Machine& pc;
  uint16_t segment;
  uint16_t status_port;
  uint16_t columns;

  // One cell access: the retrace wait, then the access itself.
  void wait() const { pc.wait_retrace(status_port); }
};

Adapter select_adapter();

// Byte offset of (row, col), computed in 16 bits as on the PC, so that it
// wraps within the segment whatever the arguments.
constexpr uint16_t cell_offset(int row, int col, int columns) {
  return static_cast<uint16_t>(page_offset(PcCell{row, col}, columns));
}

inline constexpr uint16_t kRowStep = kRowBytes;

constexpr uint8_t low_byte(int v) { return static_cast<uint8_t>(v & 0xFF); }

// Interrupts off for the scope (CLI ... STI).
class InterruptsOff {
 public:
  explicit InterruptsOff(Machine& pc) : pc_(pc) { pc_.disable_interrupts(); }
  ~InterruptsOff() { pc_.enable_interrupts(); }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  Machine& pc_;
};

}  // namespace vitrine::video
