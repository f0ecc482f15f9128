/*
 * Copies a whole text page between video memory and an array, cell by cell, in either direction.
 */
#include "vitrine/video/screen_image.hpp"

#include "vitrine/video/internal/adapter.hpp"

namespace vitrine {

void SAVESCRN(ScreenImage& scrn) {
  const video::Adapter a = video::select_adapter();
  const video::InterruptsOff cli(a.pc);
  for (int k = 0; k < kScreenCells; ++k) {
    a.wait();
    // Cells are two bytes wide, so k = 81 (row 2, column 2) is at offset 162.
    scrn[k] = static_cast<int16_t>(a.pc.peek_word(a.segment, static_cast<uint16_t>(2 * k)));
  }
}

void RESTSCRN(const ScreenImage& scrn) {
  const video::Adapter a = video::select_adapter();
  const video::InterruptsOff cli(a.pc);
  for (int k = 0; k < kScreenCells; ++k) {
    a.wait();
    a.pc.poke_word(a.segment, static_cast<uint16_t>(2 * k), static_cast<uint16_t>(scrn[k]));
  }
}

}  // namespace vitrine
