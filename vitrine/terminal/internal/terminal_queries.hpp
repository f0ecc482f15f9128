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
#include "vitrine/terminal/internal/input_tokenizer.hpp"
#include "vitrine/terminal/internal/input_wait.hpp"

namespace vitrine {

// One question: the bytes that ask it, and the kind of its answer.
struct TerminalQuery {
  std::string request;
  ReplyKind answer = ReplyKind::kCursorPosition;
  // Answered by every terminal, in turn: once its answer has come, a
  // query asked before it that has not been answered never will be.
  bool fence = false;
};

inline constexpr Nanos kQueryTimeout = 400'000'000;

// The answers to some queries among the tokens read: each query's answer
// (its bytes), in the queries' order, nothing for those not answered; and
// every other token, typed meanwhile, for the program's input, in order.
class TerminalAnswers {
 public:
  explicit TerminalAnswers(std::span<const TerminalQuery> queries);

  // A token read: the first query not answered yet that it answers takes
  // it; an answer that none asked for is dropped.
  void take(InputToken token);
  // Every query answered, or a fence.
  bool settled() const;

  std::vector<std::optional<std::string>> answers;
  std::vector<InputToken> typed;

 private:
  std::span<const TerminalQuery> queries_;
};

// A sleep of ask_terminal(): until standard input can be read or
// `deadline`, ended by a signal's wake-up too where `take_wake`.
using AnswerWait = std::function<Woken(Nanos deadline, bool take_wake)>;

// Writes the requests in one piece, in order, then reads what comes back
// through `input`, sleeping in `wait`, until every query has its answer, a
// fence has been answered, or `timeout` has passed. A signal meanwhile
// ends one sleep; the wake-up is left for the host, and the rest of the
// time is slept without it. What is still held then (the start of a
// sequence) stays in `input`.
TerminalAnswers ask_terminal(std::span<const TerminalQuery> queries, InputTokenizer& input, const AnswerWait& wait,
                             Nanos timeout = kQueryTimeout);
TerminalAnswers ask_terminal(std::span<const TerminalQuery> queries, InputTokenizer& input, InputWait& wait,
                             Nanos timeout = kQueryTimeout);
// The same before curses has the terminal: standard input without echo
// or line editing while the answers come, its modes as they were after.
TerminalAnswers ask_terminal_raw(std::span<const TerminalQuery> queries, InputTokenizer& input, InputWait& wait,
                                 Nanos timeout = kQueryTimeout);

// The cursor position request, as a fence (the entry's u7), with `before`
// written ahead of it; nothing where the entry has no u7.
std::optional<TerminalQuery> cursor_position_query(std::string_view before = {});

// DECRQSS for the cursor's style, DECSCUSR's (ESC P $ q SP q ESC \).
TerminalQuery cursor_style_query();
// The style (0-6) in an answer to it; nothing when the terminal does not
// know it (ESC P 0 $ r ESC \).
std::optional<int> cursor_style_in(std::string_view answer);

}  // namespace vitrine
