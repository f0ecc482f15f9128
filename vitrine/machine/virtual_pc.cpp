/*
 * Runs a machine with itself as host, so that the machine's waits come back here for keys. An
 * empty keyboard poll takes the next queued key without letting time pass; with none queued it
 * falls back to the base host's wait, up to a limit.
 */
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine {

VirtualPC::VirtualPC(const DisplayProfile& profile) : machine_(profile), scope_(machine_) { machine_.attach(this); }

VirtualPC::~VirtualPC() { machine_.attach(nullptr); }

uint8_t VirtualPC::byte(uint16_t offset) const { return byte(machine_.profile().segment, offset); }

uint8_t VirtualPC::byte(uint16_t segment, uint16_t offset) const { return machine_.segment_bytes(segment)[offset]; }

uint8_t VirtualPC::char_at(int row, int col) const {
  // Row 2, column 1 is offset 160. Row 0 gives -160, which the cast wraps to 65376, still inside
  // the segment.
  return byte(static_cast<uint16_t>(page_offset(PcCell{row, col})));
}

uint8_t VirtualPC::attr_at(int row, int col) const {
  return byte(static_cast<uint16_t>(page_offset(PcCell{row, col}) + 1));
}

std::string VirtualPC::row_text(int row) const { return text_at(row, 1, kScreenCols); }

std::string VirtualPC::text_at(int row, int col, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(char_at(row, col + i));
  return s;
}

Cursor VirtualPC::cursor() const {
  const BiosCursor c = machine_.cursor();
  return pc_cell({c.row, c.col});
}

void VirtualPC::queue_text(std::string_view text) {
  for (const char ch : text) queue(Key::ordinary(static_cast<uint8_t>(ch)));
}

int64_t VirtualPC::next_frame_wanted(const Machine&, int64_t) { return kNoFrame; }

void VirtualPC::keyboard_idle(Machine& pc) {
  if (!queued_.empty()) {
    idle_frames_ = 0;
    pc.keyboard().push(queued_.front());
    queued_.pop_front();
    return;
  }
  // With the limit at 3600, the 3601st empty poll in a row throws. The count is cleared first, so
  // a caller that catches this can wait the full span again.
  if (++idle_frames_ > idle_frame_limit) {
    idle_frames_ = 0;
    throw KeyboardStarved();
  }
  Host::keyboard_idle(pc);
}

}  // namespace vitrine
