#include "vitrine/headless/screen_text.hpp"

#include "vitrine/display/cp437.hpp"

namespace vitrine::headless {

std::string screen_text(std::span<const uint8_t, kPageBytes> page) {
  std::string text;
  text.reserve(static_cast<size_t>(kScreenCells * 3 + kScreenRows));
  for (int cell = 0; cell < kScreenCells; ++cell) {
    append_utf8(text, cp437_glyph(page[static_cast<size_t>(2 * cell)]));
    if (cell % kScreenCols == kScreenCols - 1) text += '\n';
  }
  return text;
}

std::string screen_text(const VirtualPC& pc) { return screen_text(pc.machine().page0()); }

}  // namespace vitrine::headless
