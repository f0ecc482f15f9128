/*
 * Asks the terminal about itself: the requests go out in one write, and what comes back is read
 * through the tokenizer until the answers are settled, the time is up or the input ends. Replies
 * are matched to their queries, while other tokens are kept in order in typed, so that keys
 * pressed meanwhile are not lost. ask_terminal_raw() does the same on a terminal still in line
 * mode, changing its modes just for the exchange.
 */
#include "vitrine/terminal/internal/terminal_queries.hpp"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "vitrine/terminal/internal/posix_io.hpp"

// Last: it brings in curses' macros.
#include <curses.h>

namespace vitrine {
namespace {

constexpr std::string_view kStringTerminator = "\x1b\\";
// Bytes taken per read while the answers come.
constexpr size_t kAnswerRead = 256;

}  // namespace

TerminalAnswers::TerminalAnswers(std::span<const TerminalQuery> queries)
    : answers(queries.size()), queries_(queries) {}

void TerminalAnswers::take(InputToken token) {
  if (token.kind != InputToken::Kind::kReply) {
    typed.push_back(std::move(token));
    return;
  }
  // The first unanswered query of the reply's kind takes it, so two queries of one kind are
  // answered in the order asked. A reply nobody waits for is dropped.
  for (size_t i = 0; i < queries_.size(); ++i) {
    if (answers[i] || queries_[i].answer != token.reply) continue;
    answers[i] = std::move(token.bytes);
    return;
  }
}

bool TerminalAnswers::settled() const {
  // An answered fence ends the wait for the others too. With a style query followed by a cursor
  // position query, a terminal that ignores the first still answers the second, and the full
  // timeout is not spent.
  for (size_t i = 0; i < queries_.size(); ++i) {
    if (queries_[i].fence && answers[i]) return true;
  }
  return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); });
}

TerminalAnswers ask_terminal(std::span<const TerminalQuery> queries, InputTokenizer& input, InputWait& wait,
                             Nanos timeout) {
  return ask_terminal(
      queries, input, [&wait](Nanos deadline, bool take_wake) { return wait.until(deadline, true, take_wake); },
      timeout);
}

TerminalAnswers ask_terminal(std::span<const TerminalQuery> queries, InputTokenizer& input, const AnswerWait& wait,
                             Nanos timeout) {
  TerminalAnswers found(queries);
  if (queries.empty()) return found;
  std::string requests;
  for (const TerminalQuery& q : queries) requests += q.request;
  posix::write_all(STDOUT_FILENO, requests);

  const Nanos deadline = posix::monotonic_now() + timeout;
  std::array<char, kAnswerRead> buf;
  bool signalled = false;
  for (;;) {
    while (std::optional<InputToken> token = input.next(posix::monotonic_now())) found.take(std::move(*token));
    if (found.settled()) break;
    const Nanos now = posix::monotonic_now();
    if (now >= deadline) break;
    // Until more comes, or the held start of a sequence is given up; a
    // signal meanwhile is the host's to see after, its wake-up left unread.
    const Woken woken = wait(std::min(deadline, input.waiting_until().value_or(deadline)), !signalled);
    if (woken.hang_up) break;
    // The wake-up stays readable, so from now on the wait is told not to watch it; otherwise each
    // wait would return at once and the loop would spin until the deadline.
    signalled = signalled || woken.wake;
    if (!woken.input) continue;
    const ssize_t n = read(STDIN_FILENO, buf.data(), buf.size());
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    input.feed(std::string_view(buf.data(), static_cast<size_t>(n)), posix::monotonic_now());
  }
  return found;
}

TerminalAnswers ask_terminal_raw(std::span<const TerminalQuery> queries, InputTokenizer& input, InputWait& wait,
                                 Nanos timeout) {
  termios modes{};
  if (queries.empty() || tcgetattr(STDIN_FILENO, &modes) != 0) return TerminalAnswers(queries);
  termios raw = modes;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // Line mode would hold the answers back until a newline. With both counts at zero a read never
  // blocks.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  TerminalAnswers answers = ask_terminal(queries, input, wait, timeout);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  return answers;
}

std::optional<TerminalQuery> cursor_position_query(std::string_view before) {
  const char* ask = tigetstr("u7");
  if (ask == nullptr || ask == reinterpret_cast<char*>(-1)) return std::nullopt;
  return TerminalQuery{std::string(before) + ask, ReplyKind::kCursorPosition, true};
}

TerminalQuery cursor_style_query() { return {"\x1bP$q q\x1b\\", ReplyKind::kStatusString}; }

std::optional<int> cursor_style_in(std::string_view answer) {
  // "ESC P 1 $ r N SP q ESC \"; some terminals had 0 and 1 the other way
  // round, so the style itself decides.
  if (answer.size() < 2 + 3 + kStringTerminator.size()) return std::nullopt;
  // "ESC P 1 $ r 2 SP q ESC \" has 10 bytes: 5 before the body and 2 after it leave "2 q", which
  // gives 2.
  std::string_view body = answer.substr(5, answer.size() - 5 - kStringTerminator.size());
  if (!body.ends_with(" q") || body.size() != 3 || body[0] < '0' || body[0] > '6') return std::nullopt;
  return body[0] - '0';
}

}  // namespace vitrine
