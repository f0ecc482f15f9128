#include "vitrine/terminal/internal/glyph_width_probe.hpp"

#include <utility>
#include <vector>

#include "vitrine/terminal/internal/cursor_report.hpp"
#include "vitrine/terminal/internal/terminal_queries.hpp"

// Last: it brings in curses' macros.
#include <curses.h>

namespace vitrine {

StartupAnswers ask_at_start(InputTokenizer& input, InputWait& wait, bool width, bool cursor_style, bool graphics) {
  StartupAnswers found;
  std::optional<TerminalQuery> position = cursor_position_query(width ? "\u2500" : "");
  if (!position) width = cursor_style = false;
  if (!width && !cursor_style && !graphics) return found;
  if (width) {
    werase(stdscr);
    wmove(stdscr, 0, 0);
    wrefresh(stdscr);
  }
  std::vector<TerminalQuery> queries;
  if (cursor_style) queries.push_back(cursor_style_query());
  const size_t graphics_at = queries.size();
  if (graphics) {
    for (TerminalQuery& q : graphics_queries(!position)) queries.push_back(std::move(q));
  }
  if (position) queries.push_back(*position);  // last: it bounds the wait
  TerminalAnswers asked = ask_terminal(queries, input, wait);
  found.typed = std::move(asked.typed);
  const std::vector<std::optional<std::string>>& answers = asked.answers;
  if (width) {
    clearok(curscr, TRUE);  // the glyph is still there
    if (const std::optional<ReportedPosition> at = answers.back() ? find_cursor_report(*answers.back()) : std::nullopt)
      found.wide_box_drawing = at->col == 3;
  }
  if (cursor_style && answers.front()) found.cursor_style = cursor_style_in(*answers.front());
  if (graphics) found.graphics = graphics_replies(std::span(answers).subspan(graphics_at, 3));
  return found;
}

}  // namespace vitrine
