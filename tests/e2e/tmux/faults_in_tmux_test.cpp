// A program that fails while it has the terminal gives it back first.
#include <gtest/gtest.h>

#include <string>

#include "e2e_checks.hpp"
#include "tmux_pane.hpp"

namespace vitrine::test {
namespace {

// Runs the failing program once for each way to fail and checks its exit status, its message and
// that the terminal is back as the shell had it.
TEST(FaultsInTmux, TheTerminalIsRestoredBeforeTheProgramDies) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* how;
    int status;
    const char* message;  // on stderr, below the screen left behind
  };
  // Deaths by signal show as 128 plus its number: 134 is SIGABRT (6), 139 SIGSEGV (11). A null
  // message skips that check.
  const Case cases[] = {
      {"exception", 1, "ready to fail"},
      {"exit", 3, "ready to fail"},
      {"terminate", 134, "terminate called without an active exception"},
      {"abort", 134, nullptr},
      {"segv", 139, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TmuxPane pane(80, 25, {VITRINE_FAILING_PROGRAM, c.how});
    ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
    EXPECT_TRUE(shows(pane, "[exit " + std::to_string(c.status) + "]")) << pane.text();
    if (c.message) {
      EXPECT_TRUE(shows(pane, c.message)) << pane.text();
    }
    EXPECT_EQ(terminal_not_restored(pane), "");
  }
  // Run once more to check that the exception's text comes directly above the exit line.
  TmuxPane pane(80, 25, {VITRINE_FAILING_PROGRAM, "exception"});
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "failing_program: the program failed\n[exit 1]")) << pane.text();
}

}  // namespace
}  // namespace vitrine::test
