#include "vitrine/terminal/internal/glyph_width_probe.hpp"

#include "vitrine/terminal/internal/cursor_report.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

namespace vitrine {
namespace {

constexpr Nanos kProbeTimeout = 400'000'000;

}  // namespace

std::optional<std::string> ask_terminal(std::string_view query, const AnswerFinder& typed_around, Nanos timeout) {
  posix::write_all(STDOUT_FILENO, query);
  // Raw bytes while the answer comes, so that curses decodes none of it.
  keypad(stdscr, FALSE);
  std::string answer;
  const Nanos deadline = posix::monotonic_now() + timeout;
  std::optional<std::string> typed;
  while (!(typed = typed_around(answer))) {
    const Nanos left = deadline - posix::monotonic_now();
    if (left <= 0) break;
    wtimeout(stdscr, static_cast<int>(std::max<Nanos>(1, left / 1'000'000)));
    const int c = wgetch(stdscr);
    if (c == ERR) continue;
    answer += static_cast<char>(c);
  }
  const std::string_view back = typed ? *typed : answer;
  // Back in the order typed: the last pushed is read first.
  for (auto c = back.rbegin(); c != back.rend(); ++c) ungetch(static_cast<unsigned char>(*c));
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  if (!typed) return std::nullopt;
  return answer;
}

bool box_drawing_is_wide() {
  const char* ask = tigetstr("u7");
  if (ask == nullptr || ask == reinterpret_cast<char*>(-1)) return false;
  werase(stdscr);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
  std::optional<ReportedPosition> at;
  ask_terminal(
      std::string("\u2500") + ask,
      [&](std::string_view input) -> std::optional<std::string> {
        const std::optional<FoundReport> found = locate_cursor_report(input);
        if (!found) return std::nullopt;
        at = found->at;
        return std::string(input.substr(0, found->begin)) + std::string(input.substr(found->end));
      },
      kProbeTimeout);
  clearok(curscr, TRUE);  // the glyph is still there
  return at && at->col == 3;
}

}  // namespace vitrine
