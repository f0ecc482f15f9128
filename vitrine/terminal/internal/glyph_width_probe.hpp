#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"
#include "vitrine/terminal/internal/input_wait.hpp"

namespace vitrine {

// What the curses terminal says of itself at start-up.
struct StartupAnswers {
  bool wide_box_drawing = false;            // box drawing two cells wide
  std::optional<int> cursor_style;          // the user's DECSCUSR style, where known
  std::vector<InputToken> typed;            // keys typed meanwhile, for the program
  std::optional<GraphicsReplies> graphics;  // when asked and answered
};

// Asks the terminal, in one round through ask_terminal(): with `width`,
// whether it draws box drawing two cells wide (a glyph at the top left,
// then a cursor position request); with `cursor_style`, its cursor's
// style (DECRQSS), bounded by the position request that every terminal
// answers; with `graphics`, the graphics_queries(), ahead of the position
// request (or fenced by their own device attributes where the entry has
// none). The other two are asked nothing where the entry has no cursor
// position request. The answers are read through `input`, sleeping in `wait`.
StartupAnswers ask_at_start(InputTokenizer& input, InputWait& wait, bool width, bool cursor_style, bool graphics);

}  // namespace vitrine
