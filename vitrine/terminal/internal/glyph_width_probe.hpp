#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"
#include "vitrine/terminal/internal/input_wait.hpp"

namespace vitrine {

// What the terminal says of the user's own screen, before the program
// takes the alternate one.
struct EarlyAnswers {
  std::optional<int> cursor_style;  // the user's DECSCUSR style, where known
  std::vector<InputToken> typed;    // keys typed meanwhile, for the program
};

// Asks, through ask_terminal_raw() (so before curses has the terminal;
// the answers read through `input`, sleeping in `wait`),
// the cursor's style (DECRQSS), bounded by the device attributes that
// every terminal answers. A terminal answers it for the screen it shows
// then: asked on the alternate screen, kitty gives that screen's.
EarlyAnswers ask_before_screen(InputTokenizer& input, InputWait& wait);

// What the curses terminal says of itself at start-up.
struct StartupAnswers {
  bool wide_box_drawing = false;            // box drawing two cells wide
  std::vector<InputToken> typed;            // keys typed meanwhile, for the program
  std::optional<GraphicsReplies> graphics;  // when asked and answered
};

// Which of the graphics queries are asked: none, all but kitty's (an APC
// string, which a multiplexer keeps as the pane's title), or all.
enum class GraphicsAsked { kNothing, kWithoutKitty, kAll };

// Asks the terminal, in one round through ask_terminal(): with `width`,
// whether it draws box drawing two cells wide (a glyph at the top left,
// then a cursor position request); the graphics_queries() as `graphics`
// says, ahead of the position request (or fenced by their own device
// attributes where the entry has none). The answers are read through
// `input`, sleeping in `wait`.
StartupAnswers ask_at_start(InputTokenizer& input, InputWait& wait, bool width, GraphicsAsked graphics);

}  // namespace vitrine
