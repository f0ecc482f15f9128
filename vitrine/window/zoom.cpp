#include "vitrine/window/zoom.hpp"

#include <algorithm>

namespace vitrine {

// Bounds are kept in full ints so the loop ends even where the 16-bit sums
// of a window far off the screen would overflow.
ZoomSteps::ZoomSteps(int row, int col, int rows, int cols)
    : row_(row),
      col_(col),
      bottom_end_(row + rows),
      right_end_(col + cols),
      top_(row + rows / 2),
      bottom_(row + rows - rows / 2),
      left_(col + cols / 2),
      right_(col + cols - cols / 2),
      hstep_(std::min(cols / rows + 1, 4)) {}

bool ZoomSteps::next(ZoomRect& out) {
  if (done_) return false;
  if (top_ > row_) --top_;
  if (bottom_ < bottom_end_) ++bottom_;
  if (left_ > col_) left_ = std::max(left_ - hstep_, col_);
  if (right_ < right_end_) right_ = std::min(right_ + hstep_, right_end_);
  out = {top_, left_, bottom_ - top_, right_ - left_};
  done_ = top_ == row_ && bottom_ == bottom_end_ && left_ == col_ && right_ == right_end_;
  return true;
}

}  // namespace vitrine
