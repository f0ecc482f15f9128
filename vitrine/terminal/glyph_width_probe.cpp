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

bool box_drawing_is_wide() {
  const char* ask = tigetstr("u7");
  if (ask == nullptr || ask == reinterpret_cast<char*>(-1)) return false;
  werase(stdscr);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
  posix::write_all(STDOUT_FILENO, std::string("\u2500") + ask);

  // Raw bytes while the answer comes, so that curses decodes none of it.
  keypad(stdscr, FALSE);
  std::string answer;
  const Nanos deadline = posix::monotonic_now() + kProbeTimeout;
  std::optional<FoundReport> found;
  while (!(found = locate_cursor_report(answer))) {
    const Nanos left = deadline - posix::monotonic_now();
    if (left <= 0) break;
    wtimeout(stdscr, static_cast<int>(std::max<Nanos>(1, left / 1'000'000)));
    const int c = wgetch(stdscr);
    if (c == ERR) continue;
    answer += static_cast<char>(c);
  }
  std::string typed = answer;
  if (found) typed = answer.substr(0, found->begin) + answer.substr(found->end);
  // Back in the order typed: the last pushed is read first.
  for (auto c = typed.rbegin(); c != typed.rend(); ++c) ungetch(static_cast<unsigned char>(*c));
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  clearok(curscr, TRUE);  // the glyph is still there
  return found && found->at.col == 3;
}

}  // namespace vitrine
