#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vitrine {

// 1-based, as the terminal reports it.
struct ReportedPosition {
  int row = 0;
  int col = 0;
  friend bool operator==(ReportedPosition, ReportedPosition) = default;
};

// The decimal number at `i` in a terminal's answer, `i` moved past it;
// nothing when there are no digits there, or too many.
std::optional<int> decimal_at(std::string_view s, size_t& i);

// The position in a terminal's answer to a cursor position request
// (ESC [ row ; col R), wherever it stands in `input`; nothing while the
// answer is incomplete or absent.
std::optional<ReportedPosition> find_cursor_report(std::string_view input);

// The same answer with where it stands: `input` less `begin`..`end` is
// what else was typed.
struct FoundReport {
  ReportedPosition at;
  size_t begin = 0;
  size_t end = 0;
};
std::optional<FoundReport> locate_cursor_report(std::string_view input);

}  // namespace vitrine
