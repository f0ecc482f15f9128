// Both of the terminal host's sleeps, the Linux one and the portable one:
// what wakes them, and that a deadline never ends them early.

#include "vitrine/terminal/internal/input_wait.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "vitrine/terminal/internal/posix_io.hpp"
#include "vitrine/terminal/internal/terminal_queries.hpp"

namespace vitrine {
namespace {

// Two pipes standing for the terminal's input and the signal guard's wake-up.
struct Pipes {
  int input[2], wake[2];
  Pipes() {
    posix::open_wake_pipe(input);
    posix::open_wake_pipe(wake);
  }
  ~Pipes() {
    for (int fd : {input[0], input[1], wake[0], wake[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  void put(int fd) { ASSERT_EQ(write(fd, "x", 1), 1); }
};

template <typename Wait>
class InputWaitTest : public testing::Test {};

using Waits = testing::Types<SelectWait, TimerWait>;
TYPED_TEST_SUITE(InputWaitTest, Waits);

TYPED_TEST(InputWaitTest, WakesForWhatCanBeReadAndSaysWhich) {
  const struct {
    const char* name;
    bool input, wake;
  } cases[] = {{"input", true, false}, {"the wake-up", false, true}, {"both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pipes p;
    TypeParam wait(p.input[0], p.wake[0]);
    if (c.input) p.put(p.input[1]);
    if (c.wake) p.put(p.wake[1]);
    const Woken woken = wait.until(kNever);
    EXPECT_EQ(woken.input, c.input);
    EXPECT_EQ(woken.wake, c.wake);
    EXPECT_FALSE(woken.hang_up);
  }
}

TYPED_TEST(InputWaitTest, ADeadlineEndsItNeverBeforeItsTime) {
  const Nanos ms = 1'000'000;
  // Past ones at once; the longer ones past the portable wait's early wake.
  const struct {
    const char* name;
    Nanos from_now;
  } cases[] = {{"past", -ms}, {"now", 0}, {"1 ms", ms}, {"3 ms", 3 * ms}, {"40 ms", 40 * ms}};
  Pipes p;
  TypeParam wait(p.input[0], p.wake[0]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Nanos deadline = posix::monotonic_now() + c.from_now;
    const Woken woken = wait.until(deadline);
    EXPECT_FALSE(woken.any());
    EXPECT_GE(posix::monotonic_now(), deadline);
  }
  // The clock's origin is past too (a timer set to 0 would be off).
  EXPECT_FALSE(wait.until(0).any());
}

TYPED_TEST(InputWaitTest, ASignalWakesItOnlyThroughTheWakeUp) {
  static int wake_end = -1;
  Pipes p;
  wake_end = p.wake[1];
  struct sigaction sa {}, before{};
  sa.sa_handler = [](int) {
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = write(wake_end, "s", 1);
    errno = saved;
  };
  sigemptyset(&sa.sa_mask);
  sigaction(SIGWINCH, &sa, &before);
  TypeParam wait(p.input[0], p.wake[0]);
  // Interrupts the wait itself: delivered to the waiting thread.
  const pthread_t waiter = pthread_self();
  std::thread interrupter([waiter] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pthread_kill(waiter, SIGWINCH);
  });
  const Woken woken = wait.until(kNever);
  interrupter.join();
  sigaction(SIGWINCH, &before, nullptr);
  EXPECT_TRUE(woken.wake);
  EXPECT_FALSE(woken.input);
}

TYPED_TEST(InputWaitTest, AnInputThatHasGoneEndsIt) {
  Pipes p;
  close(p.input[1]);
  p.input[1] = -1;
  TypeParam wait(p.input[0], p.wake[0]);
  const Woken woken = wait.until(kNever);
  // Poll sees the hang-up; select sees it readable, and the read finds the end.
  EXPECT_TRUE(woken.hang_up || woken.input);
  char b;
  EXPECT_EQ(read(p.input[0], &b, 1), 0);
}

TEST(WakePipe, BothEndsNonBlockingAndClosedOnExec) {
  int fds[2];
  posix::open_wake_pipe(fds);
  for (const int fd : fds) {
    SCOPED_TRACE(fd == fds[0] ? "read end" : "write end");
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
  }
  char b;
  EXPECT_EQ(read(fds[0], &b, 1), -1) << "an empty pipe does not block its reader";
  close(fds[0]);
  close(fds[1]);
}

TEST(SleepUntil, NeverEndsBeforeItsTime) {
  for (const Nanos from_now : {Nanos{-1}, Nanos{0}, Nanos{500'000}, Nanos{5'000'000}}) {
    SCOPED_TRACE(std::to_string(from_now) + " ns from now");
    const Nanos deadline = posix::monotonic_now() + from_now;
    posix::sleep_until(deadline);
    EXPECT_GE(posix::monotonic_now(), deadline);
  }
}

// A signal during the start-up questions ends one sleep: the rest of
// their time is slept, not spun through, and its wake-up is left for the
// host to see.
TYPED_TEST(InputWaitTest, ASignalDuringTheQuestionsEndsOneSleepOnly) {
  Pipes p;
  TypeParam wait(p.input[0], p.wake[0]);
  p.put(p.wake[1]);  // as the signal guard's handler does
  const TerminalQuery unanswered[] = {{"", ReplyKind::kDeviceAttributes, true}};
  InputTokenizer input({}, true);
  int sleeps = 0;
  const Nanos timeout = 50'000'000, start = posix::monotonic_now();
  const AnswerWait counted = [&](Nanos deadline, bool take_wake) {
    ++sleeps;
    return wait.until(deadline, true, take_wake);
  };
  const TerminalAnswers answers = ask_terminal(unanswered, input, counted, timeout);
  EXPECT_FALSE(answers.answers[0].has_value());
  EXPECT_LE(sleeps, 3) << "the wait woke again and again";
  EXPECT_GE(posix::monotonic_now(), start + timeout) << "the questions were given up early";
  EXPECT_TRUE(wait.until(posix::monotonic_now() + 1'000'000).wake) << "the wake-up was taken from the host";
}

}  // namespace
}  // namespace vitrine
