#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vitrine/screen/display_profile.hpp"

namespace vitrine {

// Asks the curses terminal whether it draws box drawing two cells wide: a
// glyph at the top left, then a cursor position request. The answer is
// read through curses, and keys typed meanwhile are given back to it.
// Leaves stdscr with keypad on and reads not blocking.
bool box_drawing_is_wide();

// Writes `query` to the curses terminal and reads raw bytes until
// `typed_around` finds the whole answer in what has come (and returns the
// rest: what was typed meanwhile), or `timeout` has passed; gives back to
// curses the keys typed. The bytes read, or nothing when no answer came.
// Leaves stdscr with keypad on and reads not blocking.
using AnswerFinder = std::function<std::optional<std::string>(std::string_view input)>;
std::optional<std::string> ask_terminal(std::string_view query, const AnswerFinder& typed_around, Nanos timeout);

}  // namespace vitrine
