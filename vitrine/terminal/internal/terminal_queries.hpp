#pragma once

// Questions put to the terminal at start-up, answered in its input.
// Internal to the terminal host.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

// Where an answer stands in the input read: bytes [begin, end).
struct AnswerSpan {
  size_t begin = 0;
  size_t end = 0;
};

// One question: the bytes that ask it, and how to find its whole answer in
// what the terminal sends back (nothing while it has not come whole).
struct TerminalQuery {
  std::string request;
  std::function<std::optional<AnswerSpan>(std::string_view input)> find;
  // Answered by every terminal, in turn: once its answer has come, a
  // query asked before it that has not been answered never will be.
  bool fence = false;
};

inline constexpr Nanos kQueryTimeout = 400'000'000;

// What came back: each query's answer (its bytes), in the queries' order,
// nothing for those not answered; and every other byte read, typed
// meanwhile, for the program's input.
struct TerminalAnswers {
  std::vector<std::optional<std::string>> answers;
  std::string typed;
};

// Writes the requests in one piece, in order, then reads what comes back
// raw through curses until every query has its answer, a fence has been
// answered, or `timeout` has passed. Leaves stdscr with keypad on and
// reads not blocking.
TerminalAnswers ask_terminal(std::span<const TerminalQuery> queries, Nanos timeout = kQueryTimeout);
// The same without curses, before it has the terminal: standard input
// without echo or line editing while the answers come, its modes as they
// were after.
TerminalAnswers ask_terminal_raw(std::span<const TerminalQuery> queries, Nanos timeout = kQueryTimeout);

// The cursor position request, as a fence (the entry's u7), with `before`
// written ahead of it; nothing where the entry has no u7.
std::optional<TerminalQuery> cursor_position_query(std::string_view before = {});

// DECRQSS for the cursor's style, DECSCUSR's (ESC P $ q SP q ESC \).
TerminalQuery cursor_style_query();
// The style (0-6) in an answer to it; nothing when the terminal does not
// know it (ESC P 0 $ r ESC \).
std::optional<int> cursor_style_in(std::string_view answer);

}  // namespace vitrine
