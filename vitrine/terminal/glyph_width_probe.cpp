/*
 * Puts the startup questions to the terminal, one round before curses takes the screen and one
 * after, and sorts the answers into cursor style, box-drawing width and graphics replies. Keys
 * typed during either round come back in the result, so that the caller can keep them ahead of
 * later input.
 */
#include "vitrine/terminal/internal/glyph_width_probe.hpp"

#include <utility>
#include <vector>

#include "vitrine/terminal/internal/cursor_report.hpp"
#include "vitrine/terminal/internal/terminal_queries.hpp"

// Last: it brings in curses' macros.
#include <curses.h>

namespace vitrine {

EarlyAnswers ask_before_screen(InputTokenizer& input, InputWait& wait) {
  // The last graphics query, device attributes, goes along as the fence.
  const TerminalQuery queries[] = {cursor_style_query(), graphics_queries(true).back()};
  TerminalAnswers asked = ask_terminal_raw(queries, input, wait);
  EarlyAnswers found;
  found.typed = std::move(asked.typed);
  if (!asked.answers.empty() && asked.answers.front()) found.cursor_style = cursor_style_in(*asked.answers.front());
  return found;
}

StartupAnswers ask_at_start(InputTokenizer& input, InputWait& wait, bool width, GraphicsAsked graphics) {
  StartupAnswers found;
  std::optional<TerminalQuery> position = cursor_position_query(width ? "\u2500" : "");
  if (!position) width = false;
  if (!width && graphics == GraphicsAsked::kNothing) return found;
  if (width) {
    werase(stdscr);
    wmove(stdscr, 0, 0);
    wrefresh(stdscr);
  }
  std::vector<TerminalQuery> queries;
  if (graphics != GraphicsAsked::kNothing) {
    // With no position query to end the round, the device attributes query is the fence.
    for (TerminalQuery& q : graphics_queries(!position, graphics == GraphicsAsked::kAll)) queries.push_back(std::move(q));
  }
  if (position) queries.push_back(*position);  // last: it bounds the wait
  TerminalAnswers asked = ask_terminal(queries, input, wait);
  found.typed = std::move(asked.typed);
  const std::vector<std::optional<std::string>>& answers = asked.answers;
  if (width) {
    clearok(curscr, TRUE);  // the glyph is still there
    // Drawn from the first column, a glyph one cell wide leaves the cursor at column 2, a
    // double-width one at column 3.
    if (const std::optional<ReportedPosition> at = answers.back() ? find_cursor_report(*answers.back()) : std::nullopt)
      found.wide_box_drawing = at->col == 3;
  }
  if (graphics != GraphicsAsked::kNothing) found.graphics = graphics_replies(std::span(answers).first(kGraphicsQueries));
  return found;
}

}  // namespace vitrine
