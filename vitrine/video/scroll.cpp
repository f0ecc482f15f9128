/*
 * Scrolls with four BIOS calls whose order matters: the first yields the active page for the next
 * two, and the cell read must precede the scroll, which may overwrite that cell.
 */
#include "vitrine/video/scroll.hpp"

#include "vitrine/machine/current_pc.hpp"
#include "vitrine/video/internal/adapter.hpp"

namespace vitrine {

void SCROLL(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines, int16_t direction) {
  Machine& pc = current_pc();
  Registers mode;
  mode.ah = 0x0F;
  pc.int10(mode);

  Registers to_corner;
  to_corner.ah = 0x02;
  to_corner.bh = mode.bh;
  // Arguments count from 1, the BIOS from 0.
  to_corner.dh = video::low_byte(top - 1);
  to_corner.dl = video::low_byte(left - 1);
  pc.int10(to_corner);

  Registers read;
  read.ah = 0x08;
  read.bh = mode.bh;
  pc.int10(read);

  Registers scroll;
  scroll.ah = video::low_byte(direction);
  scroll.al = video::low_byte(lines);
  // Function 08h returns the attribute in AH; the scroll takes its fill attribute in BH.
  scroll.bh = read.ah;
  scroll.ch = video::low_byte(top - 1);
  scroll.cl = video::low_byte(left - 1);
  scroll.dh = video::low_byte(bottom - 1);
  scroll.dl = video::low_byte(right - 1);
  pc.int10(scroll);
}

}  // namespace vitrine
