/*
 * Draws a window body as non-overlapping pieces that together cover the rectangle, so each cell is
 * written once.
 */
#include "vitrine/window/frame_window.hpp"

#include <string_view>

#include "vitrine/video/internal/word.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine {
namespace {

using video::w16;

constexpr int16_t kBlank = 32;

// The view points at the local ch, so it is valid only during this call.
void corner(int row, int col, uint8_t code, int16_t attr) {
  const char ch = static_cast<char>(code);
  QPRINT(w16(row), w16(col), std::string_view(&ch, 1), attr);
}

}  // namespace

void FRAMEWINDOW(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t attr, int16_t border) {
  // Beyond this check, h - 2 and w - 2 are at least 1, so no edge or interior is empty.
  if (rows <= 2 || cols <= 2) return;
  const int r = row, c = col, h = rows, w = cols;
  if (border < 1 || border > 4) {
    QFILL(row, col, rows, cols, kBlank, attr);
    return;
  }
  const BorderSet& b = kBorderSets[border - 1];
  corner(r, c, b[0], attr);
  // The edge runs between the corners: with c = 10 and w = 20 they stand at 10 and 29, the edge at
  // 11 to 28.
  QFILL(w16(r), w16(c + 1), 1, w16(w - 2), b[1], attr);
  corner(r, c + w - 1, b[2], attr);
  QFILL(w16(r + 1), w16(c), w16(h - 2), 1, b[3], attr);
  QFILL(w16(r + 1), w16(c + w - 1), w16(h - 2), 1, b[4], attr);
  corner(r + h - 1, c, b[5], attr);
  QFILL(w16(r + h - 1), w16(c + 1), 1, w16(w - 2), b[6], attr);
  corner(r + h - 1, c + w - 1, b[7], attr);
  QFILL(w16(r + 1), w16(c + 1), w16(h - 2), w16(w - 2), kBlank, attr);
}

}  // namespace vitrine
