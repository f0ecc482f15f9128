// The signal guard gives every signal back when the terminal is given back
// (each case in a child process of its own, which raises the signal), and
// a signal it notes ends a read asleep in the terminal.

#include "vitrine/terminal/internal/signal_guard.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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

// A raw pseudo-terminal: `own` a blocking file of its input, as the host
// opens its own; `master` the terminal's side, where keys are typed.
struct Pty {
  int master = -1, own = -1;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    own = open(ptsname(master), O_RDONLY | O_NOCTTY);
    termios modes{};
    if (own >= 0 && tcgetattr(own, &modes) == 0) {
      cfmakeraw(&modes);
      tcsetattr(own, TCSANOW, &modes);
    }
  }
  ~Pty() {
    hang_up();
    if (own >= 0) close(own);
  }
  void type(const std::string& keys) const { ASSERT_EQ(write(master, keys.data(), keys.size()), ssize_t(keys.size())); }
  void hang_up() {
    if (master >= 0) close(master);
    master = -1;
  }
  bool blocking() const { return (fcntl(own, F_GETFL) & O_NONBLOCK) == 0; }
};

// Types "late" after a few seconds unless told it is over first: a read
// that nothing ended returns those bytes instead of hanging the test.
class Watchdog {
 public:
  explicit Watchdog(const Pty& pty)
      : thread_([this, &pty] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(5), [this] { return over_; })) pty.type("late");
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      over_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::thread thread_;
};

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

TEST(SignalGuard, AReadAsleepInTheTerminalEndsWithKeysANotedSignalOrAHangUp) {
  enum class Then { kTyped, kSignalled, kSignalledAsleep, kSignalledInterrupting, kHungUp };
  const struct {
    const char* name;
    Then then;
    ssize_t returned;  // bytes read; 0 woken by the signal; -1 the input gone
  } cases[] = {
      {"keys typed", Then::kTyped, 3},
      {"a resize noted just before the read", Then::kSignalled, 0},
      {"a resize while it sleeps", Then::kSignalledAsleep, 0},
      {"a resize within a signal that interrupts the read", Then::kSignalledInterrupting, 0},
      {"the terminal hung up", Then::kHungUp, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignalGuard guard;
    Pty pty;
    ASSERT_GE(pty.own, 0);
    const pthread_t reader = pthread_self();
    std::thread signaller;
    // SIGUSR1's handler, without SA_RESTART, notes a resize: the read ends
    // interrupted with the resize already noted.
    struct sigaction interrupting = {};
    struct sigaction before_usr1 = {};
    interrupting.sa_handler = [](int) { raise(SIGWINCH); };
    sigemptyset(&interrupting.sa_mask);
    sigaction(SIGUSR1, &interrupting, &before_usr1);
    switch (c.then) {
      case Then::kTyped:
        pty.type("\x1bOB");
        break;
      case Then::kSignalled:
        raise(SIGWINCH);
        break;
      case Then::kSignalledAsleep:
        signaller = std::thread([reader] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          pthread_kill(reader, SIGWINCH);
        });
        break;
      case Then::kSignalledInterrupting:
        signaller = std::thread([reader] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          pthread_kill(reader, SIGUSR1);
        });
        break;
      case Then::kHungUp:
        pty.hang_up();
        break;
    }
    char buf[16];
    ssize_t n = 0;
    {
      const Watchdog watchdog(pty);
      n = guard.read_or_wake(pty.own, buf, sizeof buf);
    }
    if (signaller.joinable()) signaller.join();
    sigaction(SIGUSR1, &before_usr1, nullptr);
    EXPECT_EQ(n, c.returned);
    if (n > 0) {
      EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "\x1bOB");
    }
    const bool signalled = c.then != Then::kTyped && c.then != Then::kHungUp;
    EXPECT_EQ(readable(guard.wake_fd()), signalled);
    EXPECT_EQ(guard.take(SIGWINCH), signalled);
    if (c.then == Then::kHungUp) continue;
    // Blocking again, and asleep again once the wake-up is taken: the next
    // read waits for the next key.
    EXPECT_TRUE(pty.blocking());
    guard.drain_wake();
    pty.type("x");
    {
      const Watchdog watchdog(pty);
      EXPECT_EQ(guard.read_or_wake(pty.own, buf, sizeof buf), 1);
    }
    EXPECT_EQ(buf[0], 'x');
  }
}

TEST(SignalGuard, SignalsComeToTheFirstThreadUnlessItBlocksThem) {
#ifndef __linux__
  GTEST_SKIP() << "which thread takes a process's signals is known on Linux only";
#endif
  EXPECT_TRUE(SignalGuard::signals_come_here());
  bool elsewhere = true;
  std::thread([&] { elsewhere = SignalGuard::signals_come_here(); }).join();
  EXPECT_FALSE(elsewhere) << "another thread";
  sigset_t resize{}, before{};
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &resize, &before);
  EXPECT_FALSE(SignalGuard::signals_come_here()) << "the first thread blocking SIGWINCH";
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace
}  // namespace vitrine
