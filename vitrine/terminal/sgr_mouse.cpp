#include "vitrine/terminal/internal/sgr_mouse.hpp"

#include <array>
#include <optional>

#include "vitrine/screen/mouse.hpp"

namespace vitrine {
namespace {

constexpr int kEsc = 27;
// Long enough for any report of a terminal of 9999 x 9999 cells.
constexpr size_t kLongestReport = 24;

bool is_char(const TerminalInput& in, char32_t ch) { return !in.is_key_code && in.value == static_cast<int>(ch); }

enum class Scan { kNotAReport, kCut, kReport };

// Whether the inputs from `at` are a report, its start, or neither; a
// report's length and event go to `length` and `event` (none to drop).
Scan scan_report(const std::vector<TerminalInput>& in, size_t at, size_t& length, std::optional<SgrMouseEvent>& event) {
  const char32_t lead[] = {kEsc, U'[', U'<'};
  size_t i = at;
  for (const char32_t ch : lead) {
    if (i == in.size()) return i > at + 1 ? Scan::kCut : Scan::kNotAReport;  // a lone Esc is the key
    if (!is_char(in[i], ch)) return Scan::kNotAReport;
    ++i;
  }
  std::array<int, 3> numbers{};
  size_t field = 0;
  bool digits = false;
  for (; i < in.size(); ++i) {
    if (i - at > kLongestReport) return Scan::kNotAReport;
    const TerminalInput& c = in[i];
    if (c.is_key_code) return Scan::kNotAReport;
    if (c.value >= '0' && c.value <= '9') {
      if (numbers[field] < 100000) numbers[field] = numbers[field] * 10 + (c.value - '0');
      digits = true;
    } else if (c.value == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else if ((c.value == 'M' || c.value == 'm') && digits && field == 2) {
      length = i + 1 - at;
      event.reset();
      const int b = numbers[0];
      if (b & 64 || numbers[1] < 1 || numbers[2] < 1) return Scan::kReport;  // the wheel, or no cell
      static constexpr int kDriverButton[] = {kLeftButton, kMiddleButton, kRightButton};
      const int low = b & 3;
      SgrMouseEvent e;
      e.row = numbers[2] - 1;
      e.col = numbers[1] - 1;
      if (b & 32) {
        e.kind = SgrMouseEvent::kMove;
      } else if (low == 3) {
        return Scan::kReport;
      } else {
        e.kind = c.value == 'M' ? SgrMouseEvent::kPress : SgrMouseEvent::kRelease;
        e.button = kDriverButton[low];
      }
      event = e;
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
