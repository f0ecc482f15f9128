#pragma once

#include <string_view>
#include <vector>

#include "vitrine/terminal/internal/key_map.hpp"

namespace vitrine {

// The terminal's mouse reporting: button presses and releases, and motion
// while a button is held (1000, 1002), in the SGR form (1006) that has no
// limit of columns. Written only while the program has its driver on.
inline constexpr std::string_view kMouseReportingOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseReportingOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// The same reports in pixels instead of cells (1016), from the top left
// of the first cell, over the PC's own pixels where the terminal has it.
inline constexpr std::string_view kMousePixelsOn = "\x1b[?1016h";
inline constexpr std::string_view kMousePixelsOff = "\x1b[?1016l";

// One SGR mouse report, "ESC [ < b ; x ; y M" (or "m" for a release).
struct SgrMouseEvent {
  enum Kind { kPress, kRelease, kMove } kind = kPress;
  int button = 0;  // the driver's numbering: 0 left, 1 right, 2 middle
  int row = 0;     // 0-based terminal cell (or pixel, with 1016 on)
  int col = 0;
  friend bool operator==(const SgrMouseEvent&, const SgrMouseEvent&) = default;
};

// Takes the SGR mouse reports out of what the key decoder delivered, so
// that none of their bytes reach the PC as keys; the old form (ESC [ M and
// three characters) too, which a terminal without the SGR form sends. A
// report cut short at the end of one read is held and completed by the
// next; a wheel turn or a report of no cell is dropped whole, and what is
// not a report is left as it is.
class SgrMouseReader {
 public:
  // Removes the reports from `batch`, in place, and appends their events.
  void take_reports(std::vector<TerminalInput>& batch, std::vector<SgrMouseEvent>& events);

 private:
  std::vector<TerminalInput> held_;
  int pressed_ = 0;  // the button an old-form release lets go of
};

}  // namespace vitrine
