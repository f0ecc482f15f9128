#pragma once

#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

// A timer on the monotonic clock whose descriptor turns readable at a set
// time, for a poll that must end on time: a poll's own timeout may run
// late by a thousandth of its length (10 ms on a 10 s pause).
class WakeTimer {
 public:
  // Throws std::system_error.
  WakeTimer();
  ~WakeTimer();
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;

  int fd() const { return fd_; }
  // Readable from monotonic time `deadline` on, until set again.
  void set(Nanos deadline);

 private:
  int fd_;
};

}  // namespace vitrine
