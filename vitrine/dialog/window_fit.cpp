/*
 * Checks a window's 1-based placement against the text screen and words the refusal; an empty
 * string means it fits, and rows are tested before columns, so a window too large both ways is
 * reported for its rows.
 */
#include "vitrine/dialog/internal/window_fit.hpp"

#include "vitrine/machine/text_screen.hpp"

namespace vitrine::dialog {

std::string window_misfit(int row, int col, int rows, int cols, int shadow) {
  const std::string what = "a window of " + std::to_string(rows) + " rows by " + std::to_string(cols) +
                           " columns at row " + std::to_string(row) + ", column " + std::to_string(col);
  // Shadow 2 at column 70 with 10 columns ends at 79 + 2 = 81, so it is refused though the window
  // alone fits.
  const int below = shadow == 1 || shadow == 2 ? 1 : 0;
  const int left = shadow == 1 ? 2 : 0;
  const int right = shadow == 2 ? 2 : 0;
  if (row < 1 || row + rows - 1 + below > kScreenRows) {
    return what + (below ? " and its shadow" : "") + " does not fit in the screen's 25 rows";
  }
  if (col - left < 1 || col + cols - 1 + right > kScreenCols) {
    return what + (left || right ? " and its shadow" : "") + " does not fit in the screen's 80 columns";
  }
  return "";
}

}  // namespace vitrine::dialog
