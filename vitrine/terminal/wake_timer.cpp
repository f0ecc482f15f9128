#include "vitrine/terminal/internal/wake_timer.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "vitrine/terminal/internal/posix_io.hpp"

namespace vitrine {

WakeTimer::WakeTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "vitrine: timerfd_create");
}

WakeTimer::~WakeTimer() { close(fd_); }

void WakeTimer::set(Nanos deadline) {
  // Setting the timer also clears an expiry not yet read. A zero time
  // would disarm it: the earliest time is 1 ns.
  itimerspec when{};
  when.it_value = posix::to_timespec(std::max<Nanos>(deadline, 1));
  if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr) < 0) {
    throw std::system_error(errno, std::generic_category(), "vitrine: timerfd_settime");
  }
}

}  // namespace vitrine
