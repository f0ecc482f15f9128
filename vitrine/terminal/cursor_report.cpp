/*
 * Finds a cursor position report among other input, such as keys typed meanwhile. A candidate that
 * breaks off or has another form is passed over, and the search goes on from the next ESC [.
 */
#include "vitrine/terminal/internal/cursor_report.hpp"

namespace vitrine {

std::optional<int> decimal_at(std::string_view s, size_t& i) {
  // Six digits at most keep n within an int; a seventh stays at i, where the callers' delimiter
  // tests reject it.
  const size_t start = i;
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 6) n = n * 10 + (s[i++] - '0');
  if (i == start) return std::nullopt;
  return n;
}

std::optional<ReportedPosition> find_cursor_report(std::string_view input) {
  const std::optional<FoundReport> found = locate_cursor_report(input);
  if (!found) return std::nullopt;
  return found->at;
}

std::optional<FoundReport> locate_cursor_report(std::string_view input) {
  for (size_t at = input.find("\x1b["); at != input.npos; at = input.find("\x1b[", at + 1)) {
    size_t i = at + 2;
    const std::optional<int> row = decimal_at(input, i);
    if (!row || i >= input.size() || input[i] != ';') continue;
    ++i;
    const std::optional<int> col = decimal_at(input, i);
    if (!col || i >= input.size() || input[i] != 'R') continue;
    // In "ab", ESC, "[3;7R" the report begins at 2 and ends at 8, one past the R.
    return FoundReport{{*row, *col}, at, i + 1};
  }
  return std::nullopt;
}

}  // namespace vitrine
