#pragma once

#include <cstdint>

namespace vitrine {

// One growth step of a zooming window: the rectangle FRAMEWINDOW draws.
struct ZoomRect {
  int row, col, rows, cols;
  friend bool operator==(const ZoomRect&, const ZoomRect&) = default;
};

// The steps of a window growing from its centre: one row a step at top and
// bottom, `hstep` = cols / rows + 1 (at most 4) columns a step at each
// side, clamped to the window; the last step is the whole window. Sizes
// must be at least 1 (MAKEWINDOW does not zoom others).
class ZoomSteps {
 public:
  ZoomSteps(int row, int col, int rows, int cols);
  // The next rectangle into `out`; false once the whole window has been given.
  bool next(ZoomRect& out);

 private:
  int row_, col_, bottom_end_, right_end_;
  int top_, bottom_, left_, right_, hstep_;
  bool done_ = false;
};

}  // namespace vitrine
