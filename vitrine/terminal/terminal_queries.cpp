#include "vitrine/terminal/internal/terminal_queries.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "vitrine/terminal/internal/cursor_report.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"

// Last: it brings in curses' macros.
#include <curses.h>

namespace vitrine {
namespace {

constexpr std::string_view kStringTerminator = "\x1b\\";
// Longer than any answer to a status request this host makes.
constexpr size_t kLongestControlString = 64;

}  // namespace

namespace {

// Writes the requests, then feeds what `read_some` reads (at most until
// the time left) to the queries' finders until they are settled.
TerminalAnswers ask_with(std::span<const TerminalQuery> queries, Nanos timeout,
                         const std::function<std::string(Nanos left)>& read_some) {
  std::vector<std::optional<std::string>> answers(queries.size());
  if (queries.empty()) return {};
  std::string requests;
  for (const TerminalQuery& q : queries) requests += q.request;
  posix::write_all(STDOUT_FILENO, requests);

  std::string input;  // what is read and not yet taken as an answer
  const Nanos deadline = posix::monotonic_now() + timeout;
  const auto settled = [&] {
    for (size_t i = 0; i < queries.size(); ++i) {
      if (answers[i]) continue;
      const std::optional<AnswerSpan> at = queries[i].find(input);
      if (!at) continue;
      answers[i] = input.substr(at->begin, at->end - at->begin);
      input.erase(at->begin, at->end - at->begin);
    }
    for (size_t i = 0; i < queries.size(); ++i) {
      if (queries[i].fence && answers[i]) return true;
    }
    return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); });
  };
  while (!settled()) {
    const Nanos left = deadline - posix::monotonic_now();
    if (left <= 0) break;
    input += read_some(left);
  }
  return {std::move(answers), std::move(input)};
}

}  // namespace

TerminalAnswers ask_terminal(std::span<const TerminalQuery> queries, Nanos timeout) {
  // Raw bytes while the answers come, so that curses decodes none of them.
  keypad(stdscr, FALSE);
  TerminalAnswers answers = ask_with(queries, timeout, [](Nanos left) {
    wtimeout(stdscr, static_cast<int>(std::max<Nanos>(1, left / 1'000'000)));
    const int c = wgetch(stdscr);
    return c == ERR ? std::string() : std::string(1, static_cast<char>(c));
  });
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  return answers;
}

TerminalAnswers ask_terminal_raw(std::span<const TerminalQuery> queries, Nanos timeout) {
  termios modes{};
  if (queries.empty() || tcgetattr(STDIN_FILENO, &modes) != 0) return {};
  termios raw = modes;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  TerminalAnswers answers = ask_with(queries, timeout, [](Nanos left) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    char buf[256];
    if (poll(&in, 1, static_cast<int>(std::max<Nanos>(1, left / 1'000'000))) <= 0) return std::string();
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  });
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  return answers;
}

std::optional<TerminalQuery> cursor_position_query(std::string_view before) {
  const char* ask = tigetstr("u7");
  if (ask == nullptr || ask == reinterpret_cast<char*>(-1)) return std::nullopt;
  return TerminalQuery{std::string(before) + ask,
                       [](std::string_view input) -> std::optional<AnswerSpan> {
                         const std::optional<FoundReport> found = locate_cursor_report(input);
                         if (!found) return std::nullopt;
                         return AnswerSpan{found->begin, found->end};
                       },
                       true};
}

TerminalQuery cursor_style_query() {
  return {"\x1bP$q q\x1b\\", [](std::string_view input) -> std::optional<AnswerSpan> {
            // ESC P 1 $ r ... ESC \ (valid) or ESC P 0 $ r ... ESC \ (not).
            for (size_t at = input.find("\x1bP"); at != input.npos; at = input.find("\x1bP", at + 1)) {
              const std::string_view rest = input.substr(at + 2);
              if (!rest.starts_with("1$r") && !rest.starts_with("0$r")) continue;
              const size_t end = rest.find(kStringTerminator);
              if (end == rest.npos || end > kLongestControlString) continue;
              return AnswerSpan{at, at + 2 + end + kStringTerminator.size()};
            }
            return std::nullopt;
          }};
}

std::optional<int> cursor_style_in(std::string_view answer) {
  // "ESC P 1 $ r N SP q ESC \"; some terminals had 0 and 1 the other way
  // round, so the style itself decides.
  if (answer.size() < 2 + 3 + kStringTerminator.size()) return std::nullopt;
  std::string_view body = answer.substr(5, answer.size() - 5 - kStringTerminator.size());
  if (!body.ends_with(" q") || body.size() != 3 || body[0] < '0' || body[0] > '6') return std::nullopt;
  return body[0] - '0';
}

}  // namespace vitrine
