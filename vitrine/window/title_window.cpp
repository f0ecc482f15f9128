/*
 * Places a title on the recorded window's frame, so it must follow the MAKEWINDOW call it belongs
 * to.
 */
#include "vitrine/window/title_window.hpp"

#include "vitrine/video/internal/word.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine {

using video::w16;

void TITLEWINDOW(int16_t loc, std::string_view title) {
  if (loc < 1 || loc > 6) return;
  const int row = loc <= 3 ? WROW : WROW + WROWS - 1;
  const int right_frame = WCOL + WCOLS - 1;
  const int n = static_cast<int>(title.size());
  switch (loc) {
    case 1:
    case 4:
      QPRINT(w16(row), w16(WCOL + 2), title, WATTR);
      break;
    case 2:
    case 5:
      QPRINTC(w16(row), WCOL, w16(right_frame), title, WATTR);
      break;
    default:
      // With WCOL 10, WCOLS 20 and a 5-character title, this starts at column 23 and ends at 27.
      QPRINT(w16(row), w16(WCOL + WCOLS - n - 2), title, WATTR);
      break;
  }
}

}  // namespace vitrine
