// The terminal is asked where one box-drawing glyph left the cursor; one
// that draws them two cells wide gets one-cell glyphs instead. Before, on
// the user's own screen, it is asked its cursor's style, which is given
// back at the end.
// Driven here through a pseudo-terminal that answers as such a terminal
// would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/support/pty_child.hpp"

namespace vitrine::test {
namespace {

struct PtyRun {
  std::string output;
  size_t asked_at = std::string::npos;  // where the cursor position request is
  int status = -1;
};

// Runs the menu example on a pseudo-terminal of 80x25, answers its cursor
// style request with `style` (none when empty) and the device attributes
// after it, its cursor position request with `answer` (none when empty),
// and presses Enter once the menu is drawn.
PtyRun run_in_pty(const std::string& style, const std::string& answer) {
  const auto [pid, master] = start_on_pty({25, 80, 0, 0}, {VITRINE_MENU_EXAMPLE}, [] {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
  });
  PtyRun run;
  if (pid < 0) return run;
  bool typed = false, styled = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    if (read_from_pty(master, run.output, 100) < 0) break;  // the program has ended
    if (const size_t asked = run.output.find("\x1bP$q q\x1b\\\x1b[c"); !styled && asked != std::string::npos) {
      const std::string answers = style + "\x1b[?62;c";
      [[maybe_unused]] const ssize_t n = write(master, answers.data(), answers.size());
      styled = true;
    }
    if (run.asked_at == std::string::npos) {
      run.asked_at = run.output.find("\x1b[6n");
      if (run.asked_at != std::string::npos && !answer.empty()) {
        [[maybe_unused]] const ssize_t n = write(master, answer.data(), answer.size());
      }
    } else if (!typed && run.output.find("[ FRUIT ]", run.asked_at) != std::string::npos) {
      [[maybe_unused]] const ssize_t n = write(master, "\r", 1);
      typed = true;
    }
  }
  kill(pid, SIGKILL);  // only if it is still running
  waitpid(pid, &run.status, 0);
  close(master);
  return run;
}

// The last cursor style (DECSCUSR) in `output`, or "".
std::string last_cursor_style(const std::string& output) {
  std::string last;
  for (size_t at = output.find("\x1b["); at != std::string::npos; at = output.find("\x1b[", at + 1)) {
    if (at + 5 <= output.size() && output[at + 2] >= '0' && output[at + 2] <= '9' &&
        output.compare(at + 3, 2, " q") == 0)
      last = output.substr(at, 5);
  }
  return last;
}

TEST(GlyphWidthProbe, WideBoxDrawingFallsBackToOneCellGlyphsAndTheCursorStyleComesBack) {
  struct Case {
    const char* name;
    std::string style, answer;
    bool ascii;
    const char* title_row;   // of the screen left behind
    const char* given_back;  // the cursor's style at the end
  };
  const std::string user_style = "\x1b[0 q";
  const Case cases[] = {
      {"one cell", "", "\x1b[1;2R", false, "╔════[ FRUIT ]═════╗", "\x1b[0 q"},
      {"two cells", "", "\x1b[1;3R", true, "+====[ FRUIT ]=====+", "\x1b[0 q"},
      {"no answer", "", "", false, "╔════[ FRUIT ]═════╗", "\x1b[0 q"},
      {"a steady block", "\x1bP1$r2 q\x1b\\", "\x1b[1;2R", false, "╔════[ FRUIT ]═════╗", "\x1b[2 q"},
      {"a blinking bar, and wide glyphs", "\x1bP1$r5 q\x1b\\", "\x1b[1;3R", true, "+====[ FRUIT ]=====+", "\x1b[5 q"},
      {"a style it does not know", "\x1bP0$r\x1b\\", "\x1b[1;2R", false, "╔════[ FRUIT ]═════╗", "\x1b[0 q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PtyRun run = run_in_pty(c.style, c.answer);
    ASSERT_NE(run.asked_at, std::string::npos) << "no cursor position request";
    const size_t style_asked = run.output.find("\x1bP$q q\x1b\\");
    ASSERT_NE(style_asked, std::string::npos) << "no cursor style request";
    EXPECT_LT(style_asked, run.output.find("\x1b[?1049h")) << "asked on the alternate screen";
    EXPECT_EQ(last_cursor_style(run.output), c.given_back);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_NE(run.output.find(c.title_row), std::string::npos);
    EXPECT_NE(run.output.find("You chose: Apples"), std::string::npos);
    const std::string after = run.output.substr(run.asked_at);
    const bool only_ascii = after.find_first_of(std::string("\x80\xC0\xE0\xF0", 4)) == std::string::npos &&
                            std::all_of(after.begin(), after.end(), [](char ch) { return ch >= 0; });
    EXPECT_EQ(only_ascii, c.ascii);
  }
}

}  // namespace
}  // namespace vitrine::test
