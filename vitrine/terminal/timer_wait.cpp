/*
 * Waits in one ppoll() for input, a wake-up or a deadline, the deadline being a timer's descriptor
 * polled beside the other two. Nothing is read here, so whatever was reported stays for the caller
 * to take.
 */
#include <poll.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "vitrine/terminal/internal/input_wait.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"
#include "vitrine/terminal/internal/wake_timer.hpp"

namespace vitrine {

struct TimerWait::Timer {
  WakeTimer timer;
};

TimerWait::TimerWait(int input, int wake) : timer_(std::make_unique<Timer>()), input_(input), wake_(wake) {}

// Defined here because unique_ptr needs the complete Timer to delete it.
TimerWait::~TimerWait() = default;

Woken TimerWait::until(Nanos deadline, bool take_input, bool take_wake) {
  const bool timed = deadline != kNever;
  if (timed) timer_->timer.set(deadline);
  for (;;) {
    const short in = take_input ? POLLIN : 0, wake = take_wake ? POLLIN : 0;
    std::array<pollfd, 3> fds{{{input_, in, 0}, {wake_, wake, 0}, {timer_->timer.fd(), POLLIN, 0}}};
    // The timer comes last so that an untimed wait can leave it out; an expiry left from an
    // earlier deadline would wake it.
    const int n = ppoll(fds.data(), timed ? 3 : 2, nullptr, nullptr);
    if (n < 0) {
      // A signal's handler has written to the wake-up pipe: seen next time.
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "vitrine: poll");
    }
    const Woken woken{.input = (fds[0].revents & POLLIN) != 0,
                      .hang_up = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0,
                      .wake = (fds[1].revents & POLLIN) != 0};
    // A result with nothing set means the deadline has passed.
    if (woken.any() || posix::monotonic_now() >= deadline) return woken;
  }
}

bool TimerWait::input_now() const {
  pollfd in{input_, POLLIN, 0};
  for (;;) {
    const int n = poll(&in, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 && (in.revents & POLLIN);
  }
}

}  // namespace vitrine
