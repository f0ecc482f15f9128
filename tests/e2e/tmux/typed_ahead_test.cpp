// Keys typed ahead of a program are the shell's once it ends: the program
// reads only what the PC's 15-key buffer takes, and gives back what it did
// not read. Driven through a pseudo-terminal, the shell reading after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/pty_child.hpp"

namespace vitrine::test {
namespace {

// Whether a program may put bytes back into its terminal's input here.
bool terminal_takes_bytes_back() {
  int legacy = 1;
  std::ifstream("/proc/sys/dev/tty/legacy_tiocsti") >> legacy;
  return legacy != 0 || geteuid() == 0;
}

// Runs the menu example in a pseudo-terminal under sh, which reads `count`
// bytes once it has ended; types Enter and `ahead` in one write as soon as
// the menu shows. What the terminal showed, the shell's reading in <>.
std::string run_typing_ahead(const std::string& ahead, size_t count) {
  const std::string script = "\"$0\"; printf '<'; head -c " + std::to_string(count) + "; printf '>'";
  const auto [pid, master] = start_on_pty({25, 80, 0, 0}, {"/bin/sh", "-c", script, VITRINE_MENU_EXAMPLE}, [] {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
  });
  std::string output;
  if (pid < 0) return output;
  bool typed = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const int got = read_from_pty(master, output, 100);
    if (got < 0) break;  // the shell has ended
    if (got == 0) continue;
    if (!typed && output.find("[ FRUIT ]") != std::string::npos) {
      const std::string keys = "\r" + ahead;
      [[maybe_unused]] const ssize_t w = write(master, keys.data(), keys.size());
      typed = true;
    }
  }
  kill(pid, SIGKILL);  // only if it is still running
  waitpid(pid, nullptr, 0);
  close(master);
  return output;
}

TEST(TypedAhead, KeysTheProgramDidNotReadGoToTheShell) {
  const bool given_back = terminal_takes_bytes_back();
  struct Case {
    const char* name;
    std::string ahead;
  };
  const Case cases[] = {
      {"a word", "echo"},
      {"more than the PC's buffer holds", "abcdefghijklmnopqrstuvwxyz0123"},
      {"cursor keys and letters", "\x1b[Bx\x1bOAy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Where the system forbids giving keys back, those the PC's buffer
    // took (the 14 after Enter) are lost; the rest stay in the terminal.
    const std::string expected = given_back ? c.ahead : c.ahead.substr(std::min<size_t>(c.ahead.size(), 14));
    const std::string output = run_typing_ahead(c.ahead, expected.size());
    EXPECT_NE(output.find("You chose: Apples"), std::string::npos) << output;
    EXPECT_NE(output.find("<" + expected + ">"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace vitrine::test
