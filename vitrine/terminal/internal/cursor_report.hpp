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
