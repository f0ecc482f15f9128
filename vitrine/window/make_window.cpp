/*
 * Records a window's geometry, then paints its body and, last, its shadow, which lies wholly
 * outside the body.
 */
#include "vitrine/window/make_window.hpp"

#include "vitrine/video/internal/word.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/window/frame_window.hpp"
#include "vitrine/window/zoom.hpp"

namespace vitrine {
namespace {

using video::w16;

void draw_shadow(int row, int col, int rows, int cols, int16_t shadow) {
  constexpr int16_t kBlank = 32;
  constexpr int16_t kBlack = 0;
  if (shadow == 1) {
    QFILL(w16(row + 1), w16(col - 2), w16(rows - 1), 2, kBlank, kBlack);
    QFILL(w16(row + rows), w16(col - 2), 1, w16(cols), kBlank, kBlack);
  } else if (shadow == 2) {
    // For row 5, column 10, 4 rows and 20 columns, this strip covers rows 6 to 8, columns 30 and
    // 31; the next covers row 9, columns 12 to 31.
    QFILL(w16(row + 1), w16(col + cols), w16(rows - 1), 2, kBlank, kBlack);
    QFILL(w16(row + rows), w16(col + 2), 1, w16(cols), kBlank, kBlack);
  }
}

}  // namespace

void MAKEWINDOW(int16_t row, int16_t col, int16_t rows, int16_t cols, int16_t attr, int16_t border, int16_t shadow,
                int16_t zoom) {
  WROW = row;
  WROWS = rows;
  WCOL = col;
  WCOLS = cols;
  WATTR = attr;
  // ZoomSteps divides cols by rows, so zero rows must not reach it.
  if (zoom == 1 && rows > 0 && cols > 0) {
    ZoomSteps steps(row, col, rows, cols);
    // The last step is the full rectangle, so no final draw is needed.
    for (ZoomRect s; steps.next(s);) FRAMEWINDOW(w16(s.row), w16(s.col), w16(s.rows), w16(s.cols), attr, border);
  } else {
    FRAMEWINDOW(row, col, rows, cols, attr, border);
  }
  draw_shadow(row, col, rows, cols, shadow);
}

}  // namespace vitrine
