#pragma once

#include <sys/types.h>

#include <string_view>

namespace vitrine {

// The signals of a program that has the terminal, until it is disarmed or
// destroyed (one at a time):
// - SIGINT, SIGTERM, SIGHUP are noted, for the host to end the program at
//   its next frame with the terminal restored; a second one, should the
//   program not get there, restores the terminal and ends the process by
//   that signal at once;
// - SIGTSTP, SIGCONT and SIGWINCH are noted for the host (suspend, redraw,
//   resize);
// - on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT)
//   and in std::terminate the terminal is restored before the program dies.
// Every signal noted also makes wake_fd() readable, so that a sleep on it
// ends.
class SignalGuard {
 public:
  // Notes the terminal modes of standard input, to restore them.
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // What the emergency restore writes to standard output after putting the
  // modes back (leaving the alternate screen, showing the cursor ...).
  void set_reset_bytes(std::string_view bytes);
  // What the emergency restore then writes to standard error.
  void set_parting_line(std::string_view bytes);

  // The terminal is given back: nothing left for the emergency path, and
  // every signal (and std::terminate) is handled again as it was before the
  // guard was made, so a program that goes on ends at the first Ctrl-C and
  // stops at Ctrl-Z. Signals noted but not yet taken are dropped.
  void disarm();

  int wake_fd() const;
  void drain_wake();

  // Reads at most `size` bytes of `fd`, sleeping until some come or until
  // a signal is noted, as a wait on wake_fd() would end: the read itself
  // is the sleep. `fd` is blocking and its open file the caller's alone
  // (the handler turns it non-blocking to end the read); a signal ends the
  // read only in the thread it is delivered to (see signals_come_here()).
  // Returns the count read, 0 where a signal came first (wake_fd() is
  // readable), -1 where the input has gone (its end, or an error).
  ssize_t read_or_wake(int fd, char* buf, size_t size);
  // Whether the signals noted come to the calling thread: it is the
  // process's first, to which the system gives a process's signals before
  // any other, and blocks none of them. Always false where that is not
  // known.
  static bool signals_come_here();

  // SIGINT, SIGTERM or SIGHUP once one has come, else 0.
  int ending_signal() const;
  // Whether SIGTSTP, SIGCONT or SIGWINCH came since the last take.
  bool take(int signal);

  // Puts the terminal modes back as they were at the start.
  void restore_modes() const;
  // Stops the process as Ctrl-Z does; returns when it is continued.
  static void stop_process();
  // Ends the process by `sig` itself, its default action, so that a shell
  // sees a program killed by it (and a shell loop stops at Ctrl-C), not an
  // exit status. Async-signal-safe.
  [[noreturn]] static void die_of(int sig);
  // Modes and reset bytes, with async-signal-safe calls only.
  static void restore_now();
};

}  // namespace vitrine
