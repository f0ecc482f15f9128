#pragma once

#include <optional>
#include <string>

namespace vitrine {

// What the curses terminal says of itself at start-up.
struct StartupAnswers {
  bool wide_box_drawing = false;    // box drawing two cells wide
  std::optional<int> cursor_style;  // the user's DECSCUSR style, where known
  std::string typed;                // keys typed meanwhile, for the program
};

// Asks the terminal, in one round through ask_terminal(): with `width`,
// whether it draws box drawing two cells wide (a glyph at the top left,
// then a cursor position request); with `cursor_style`, its cursor's
// style (DECRQSS), bounded by the position request that every terminal
// answers. Asks nothing where the entry has no cursor position request.
// Leaves stdscr with keypad on and reads not blocking.
StartupAnswers ask_at_start(bool width, bool cursor_style);

}  // namespace vitrine
