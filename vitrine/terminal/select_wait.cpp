#include <fcntl.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "vitrine/terminal/internal/input_wait.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"

namespace vitrine {
namespace {

// Waits shorter than this go in one select; longer ones wake this share
// of their length early, more than select runs late, and sleep out the
// rest.
constexpr Nanos kOneStep = 2'000'000;
constexpr Nanos kEarlyShare = 256;

timeval to_timeval(Nanos ns) {
  // Rounded up: a timeout that ends before its time only wakes again.
  const Nanos us = (ns + 999) / 1000;
  return {static_cast<time_t>(us / 1'000'000), static_cast<suseconds_t>(us % 1'000'000)};
}

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

SelectWait::SelectWait(int input, int wake) : input_(input), wake_(wake) {}

Woken SelectWait::until(Nanos deadline, bool take_input, bool take_wake) {
  for (;;) {
    timeval timeout{};
    timeval* limit = nullptr;
    if (deadline != kNever) {
      const Nanos left = deadline - posix::monotonic_now();
      if (left <= 0) return {};
      timeout = to_timeval(left < kOneStep ? left : left - left / kEarlyShare);
      limit = &timeout;
    }
    fd_set read{};
    FD_ZERO(&read);
    if (take_input) FD_SET(input_, &read);
    if (take_wake) FD_SET(wake_, &read);
    const int n = select(std::max(input_, wake_) + 1, &read, nullptr, nullptr, limit);
    if (n < 0) {
      // A signal's handler has written to the wake-up pipe: seen next time.
      if (errno == EINTR) continue;
      fail("vitrine: select");
    }
    if (n > 0) return {.input = FD_ISSET(input_, &read) != 0, .wake = FD_ISSET(wake_, &read) != 0};
  }
}

bool SelectWait::input_now() const {
  for (;;) {
    timeval none{};
    fd_set read{};
    FD_ZERO(&read);
    FD_SET(input_, &read);
    const int n = select(input_ + 1, &read, nullptr, nullptr, &none);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 && FD_ISSET(input_, &read);
  }
}

namespace posix {

void open_wake_pipe(int (&fds)[2]) {
  if (pipe(fds) != 0) fail("vitrine: cannot make a pipe");
  for (const int fd : fds) {
    if (fcntl(fd, F_SETFD, FD_CLOEXEC) < 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) < 0) {
      const int error = errno;
      close(fds[0]);
      close(fds[1]);
      errno = error;
      fail("vitrine: cannot make a pipe");
    }
  }
}

void sleep_until(Nanos deadline) {
  for (Nanos left = deadline - monotonic_now(); left > 0; left = deadline - monotonic_now()) {
    const timespec step = to_timespec(left);
    nanosleep(&step, nullptr);
  }
}

}  // namespace posix

}  // namespace vitrine
