#pragma once

// The terminal host's one sleep: on the terminal's input and the signal
// guard's wake-up, until either can be read or a deadline passes. Two
// builds of it: TimerWait (Linux: a timerfd and ppoll, on time to the
// microsecond however long the wait) and SelectWait (what macOS and the
// BSDs have too: select and clock_gettime). The CMake option
// VITRINE_PORTABLE_HOST chooses the host's; Linux builds both.

#include <memory>

#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine {

// What ended a wait: all false when it was the deadline.
struct Woken {
  bool input = false;  // the input can be read
  // The input has gone (the terminal hung up). Only TimerWait sees it
  // apart: select tells a hang-up as readable, and the read then finds
  // the end of the file.
  bool hang_up = false;
  bool wake = false;  // the wake-up descriptor can be read (left unread)
  bool any() const { return input || hang_up || wake; }
};

// With select: macOS's poll does not take terminals. A wait as long as
// wanted, ended by its descriptors or by the monotonic clock reaching the
// deadline: a long one wakes once just before it (select may run late by
// a thousandth of its timeout), then sleeps out the rest.
class SelectWait {
 public:
  // `input` and `wake` outlive the wait.
  SelectWait(int input, int wake);
  // Returns once `input` or `wake` can be read, `input` has hung up, or
  // the clock reached `deadline` (kNever: no end), never before; without
  // `take_input`, input waiting does not end it (nor, here, a hang-up);
  // without `take_wake`, nor does the wake-up, so that one left unread
  // does not end every wait at once. A signal that interrupts it wakes it
  // only through `wake`. Throws std::system_error.
  Woken until(Nanos deadline, bool take_input = true, bool take_wake = true);
  // Whether `input` can be read now, without waiting.
  bool input_now() const;

 private:
  int input_, wake_;
};

#ifdef __linux__
// With a timerfd set to the deadline, and ppoll.
class TimerWait {
 public:
  // `input` and `wake` outlive the wait. Throws std::system_error.
  TimerWait(int input, int wake);
  ~TimerWait();
  TimerWait(const TimerWait&) = delete;
  TimerWait& operator=(const TimerWait&) = delete;
  // As SelectWait::until; a hang-up ends it even without `take_input`.
  Woken until(Nanos deadline, bool take_input = true, bool take_wake = true);
  bool input_now() const;

 private:
  struct Timer;
  std::unique_ptr<Timer> timer_;
  int input_, wake_;
};
#endif

#if VITRINE_PORTABLE_HOST || !defined(__linux__)
using InputWait = SelectWait;
// The portable host sleeps in select alone, as it must where it is built.
inline constexpr bool kSleepsInRead = false;
#else
using InputWait = TimerWait;
// With no timer due, the Linux host sleeps in the read of the input itself,
// as cat does: one system call for a key where a wait and a read are two.
inline constexpr bool kSleepsInRead = true;
#endif

namespace posix {

// A pipe whose ends are non-blocking and closed on exec (pipe2 is not on
// macOS). Throws std::system_error.
void open_wake_pipe(int (&fds)[2]);

// Sleeps until the monotonic clock reaches `deadline`.
void sleep_until(Nanos deadline);

}  // namespace posix

}  // namespace vitrine
