#include "vitrine/terminal/internal/sgr_mouse.hpp"

#include <array>
#include <optional>

#include "vitrine/machine/mouse.hpp"

namespace vitrine {
namespace {

constexpr int kEsc = 27;
// Long enough for any report of a terminal of 9999 x 9999 cells.
constexpr size_t kLongestReport = 24;

bool is_char(const TerminalInput& in, char32_t ch) { return !in.is_key_code && in.value == static_cast<int>(ch); }

enum class Scan { kNotAReport, kCut, kReport };

constexpr int kAnyButton = -1;  // an old-form release, which names none

// The event of a report's button code `b` at a 0-based cell; none for the
// wheel or a cell before the first.
std::optional<SgrMouseEvent> event_of(int b, int row, int col, bool released) {
  if (b & 64 || row < 0 || col < 0) return std::nullopt;
  static constexpr int kDriverButton[] = {kLeftButton, kMiddleButton, kRightButton, kAnyButton};
  SgrMouseEvent e;
  e.row = row;
  e.col = col;
  if (b & 32) {
    e.kind = SgrMouseEvent::kMove;
  } else {
    e.kind = released || (b & 3) == 3 ? SgrMouseEvent::kRelease : SgrMouseEvent::kPress;
    e.button = kDriverButton[b & 3];
  }
  return e;
}

// The old form, "ESC [ M" and three characters of 32 + the button code and
// 33 + the column and row, which a terminal without the SGR form sends.
Scan scan_old_form(const std::vector<TerminalInput>& in, size_t i, size_t at, size_t& length,
                   std::optional<SgrMouseEvent>& event) {
  if (in.size() - i < 3) return Scan::kCut;
  std::array<int, 3> v{};
  for (int& n : v) {
    if (in[i].is_key_code || in[i].value < 32) return Scan::kNotAReport;
    n = in[i++].value;
  }
  length = i - at;
  event = event_of(v[0] - 32, v[2] - 33, v[1] - 33, false);
  return Scan::kReport;
}

// Whether the inputs from `at` are a report, its start, or neither; a
// report's length and event go to `length` and `event` (none to drop).
Scan scan_report(const std::vector<TerminalInput>& in, size_t at, size_t& length, std::optional<SgrMouseEvent>& event) {
  // A lone Esc at the end is the key; "ESC [" may be a report's start.
  if (!is_char(in[at], kEsc) || at + 1 == in.size()) return Scan::kNotAReport;
  if (!is_char(in[at + 1], U'[')) return Scan::kNotAReport;
  size_t i = at + 2;
  if (i == in.size()) return Scan::kCut;
  if (is_char(in[i], U'M')) return scan_old_form(in, i + 1, at, length, event);
  if (!is_char(in[i++], U'<')) return Scan::kNotAReport;
  std::array<int, 3> numbers{};
  size_t field = 0;
  bool digits = false, negative = false;
  for (; i < in.size(); ++i) {
    if (i - at > kLongestReport) return Scan::kNotAReport;
    const TerminalInput& c = in[i];
    if (c.is_key_code) return Scan::kNotAReport;
    if (c.value >= '0' && c.value <= '9') {
      if (numbers[field] < 100000) numbers[field] = numbers[field] * 10 + (c.value - '0');
      digits = true;
    } else if (c.value == '-' && !digits && field > 0) {
      negative = true;  // in pixels, a drag beyond the window's top or left
    } else if (c.value == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else if ((c.value == 'M' || c.value == 'm') && digits && field == 2) {
      length = i + 1 - at;
      event = (numbers[0] & 3) == 3 || negative ? std::nullopt
                                                : event_of(numbers[0], numbers[2] - 1, numbers[1] - 1, c.value == 'm');
      return Scan::kReport;
    } else {
      return Scan::kNotAReport;
    }
  }
  return Scan::kCut;
}

}  // namespace

void SgrMouseReader::take_reports(std::vector<TerminalInput>& batch, std::vector<SgrMouseEvent>& events) {
  if (!held_.empty()) {
    batch.insert(batch.begin(), held_.begin(), held_.end());
    held_.clear();
  }
  size_t kept = 0;
  for (size_t i = 0; i < batch.size();) {
    size_t length = 0;
    std::optional<SgrMouseEvent> event;
    switch (scan_report(batch, i, length, event)) {
      case Scan::kReport:
        if (event && event->kind == SgrMouseEvent::kPress) pressed_ = event->button;
        if (event && event->button == kAnyButton) event->button = pressed_;
        if (event) events.push_back(*event);
        i += length;
        break;
      case Scan::kCut:
        held_.assign(batch.begin() + static_cast<std::ptrdiff_t>(i), batch.end());
        batch.resize(kept);
        return;
      case Scan::kNotAReport:
        batch[kept++] = batch[i++];
        break;
    }
  }
  batch.resize(kept);
}

}  // namespace vitrine
