// The signal guard gives every signal back when the terminal is given back.
// Each case runs in a child process of its own, which raises the signal.

#include "vitrine/terminal/internal/signal_guard.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace vitrine {
namespace {

volatile sig_atomic_t handled = 0;
void note(int) { handled = 1; }

// How a child ended, or "stopped" when it stopped (it is then continued).
std::string run_child(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // a group of its own, so that a stop signal stops it
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    body();
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, WUNTRACED) != pid) return "no child";
  std::string outcome;
  if (WIFSTOPPED(status)) {
    outcome = "stopped, then ";
    kill(pid, SIGCONT);
    waitpid(pid, &status, 0);
  }
  if (WIFSIGNALED(status)) return outcome + "killed by " + std::to_string(WTERMSIG(status));
  return outcome + "exit " + std::to_string(WEXITSTATUS(status));
}

std::string killed_by(int sig) { return "killed by " + std::to_string(sig); }

TEST(SignalGuard, OnceDisarmedSignalsActAsBeforeTheGuard) {
  const struct {
    const char* name;
    int sig;
    void (*before)(int);  // the disposition before the guard
    std::string outcome;  // after the guard is disarmed, the signal raised
  } cases[] = {
      {"Ctrl-C ends at the first", SIGINT, SIG_DFL, killed_by(SIGINT)},
      {"SIGTERM ends at the first", SIGTERM, SIG_DFL, killed_by(SIGTERM)},
      {"SIGHUP ends at the first", SIGHUP, SIG_DFL, killed_by(SIGHUP)},
      {"Ctrl-Z stops", SIGTSTP, SIG_DFL, "stopped, then exit 0"},
      {"Ctrl-\\ ends", SIGQUIT, SIG_DFL, killed_by(SIGQUIT)},
      {"an ignored Ctrl-C stays ignored", SIGINT, SIG_IGN, "exit 0"},
      {"the program's own SIGTERM handler runs again", SIGTERM, note, "exit 42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_child([&] {
                std::signal(c.sig, c.before);
                SignalGuard guard;
                guard.disarm();
                raise(c.sig);
                if (handled) _exit(42);
                _exit(guard.ending_signal() == 0 ? 0 : 3);
              }),
              c.outcome);
  }
}

TEST(SignalGuard, WhileArmedTheFirstEndingSignalIsNotedAndTheSecondEnds) {
  EXPECT_EQ(run_child([] {
              SignalGuard guard;
              raise(SIGINT);
              if (guard.ending_signal() != SIGINT) _exit(3);
              raise(SIGINT);
              _exit(4);
            }),
            killed_by(SIGINT));
}

TEST(SignalGuard, DestroyedLikewise) {
  EXPECT_EQ(run_child([] {
              { SignalGuard guard; }
              raise(SIGINT);
            }),
            killed_by(SIGINT));
}

}  // namespace
}  // namespace vitrine
