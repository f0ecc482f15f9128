#include "vitrine/terminal/internal/signal_guard.hpp"

#include "vitrine/terminal/internal/input_wait.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace vitrine {
namespace {

constexpr std::array kNoted{SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kFatal{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// An atomic built on a lock could deadlock if the signal landed while the interrupted code held
// that lock.
static_assert(std::atomic<int>::is_always_lock_free, "signal handlers use atomics");

// Shared with the handlers; fixed storage, nothing allocated.
std::atomic<bool> installed{false};
std::atomic<bool> armed{false};
termios saved_modes{};
bool have_modes = false;
char reset_bytes[512];
size_t reset_size = 0;
char parting_line[256];
size_t parting_size = 0;
int wake_pipe[2] = {-1, -1};
std::atomic<int> ending{0};
std::atomic<bool> stop_requested{false}, continued{false}, resized{false};
// A signal noted since the wake-up pipe was last drained.
std::atomic<bool> woken{false};
// The descriptor read_or_wake() sleeps in (-1: none), and whether a
// handler has made it non-blocking to end that sleep.
std::atomic<int> sleeping_in{-1};
std::atomic<bool> unblocked{false};
struct sigaction previous_noted[kNoted.size()];
struct sigaction previous_fatal[kFatal.size()];
std::terminate_handler previous_terminate = nullptr;
bool handlers_in_place = false;

void set_nonblocking(int fd, bool on) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

void wake() {
  const int saved = errno;
  woken = true;
  const char b = 1;
  [[maybe_unused]] const ssize_t n = write(wake_pipe[1], &b, 1);
  // A read sleeping in the terminal ends at once, or the read about to
  // start does: interrupted, a restarted read finds its file non-blocking.
  if (const int fd = sleeping_in; fd >= 0 && !unblocked.exchange(true)) set_nonblocking(fd, true);
  errno = saved;
}

// Blocking again, where a handler made `fd` non-blocking.
void reblock(int fd) {
  if (unblocked.exchange(false)) set_nonblocking(fd, false);
}

void on_noted(int sig) {
  switch (sig) {
    case SIGTSTP:
      stop_requested = true;
      break;
    case SIGCONT:
      continued = true;
      break;
    case SIGWINCH:
      resized = true;
      break;
    default: {
      int none = 0;
      // The first ending signal is only noted, which lets the program finish in order. A second
      // one, such as Ctrl-C pressed again, finds ending already set and ends the process here.
      if (!ending.compare_exchange_strong(none, sig)) {
        SignalGuard::restore_now();
        SignalGuard::die_of(sig);
      }
      break;
    }
  }
  wake();
}

void on_fatal(int sig) {
  SignalGuard::restore_now();
  raise(sig);  // the handler is reset: now the default action
}

[[noreturn]] void on_terminate() {
  SignalGuard::restore_now();
  if (previous_terminate) previous_terminate();
  // The SIGABRT this raises may reach on_fatal, but armed is already clear, so nothing is sent
  // twice.
  std::abort();
}

void install(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, previous);
}

// Every signal and std::terminate back to what they were before the guard.
void put_back_handlers() {
  // Lets the destructor follow disarm without overwriting handlers that were set in between.
  if (!handlers_in_place) return;
  handlers_in_place = false;
  std::set_terminate(previous_terminate);
  for (size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &previous_fatal[i], nullptr);
  for (size_t i = 0; i < kNoted.size(); ++i) sigaction(kNoted[i], &previous_noted[i], nullptr);
}

}  // namespace

SignalGuard::SignalGuard() {
  if (installed.exchange(true)) throw std::logic_error("vitrine: the terminal is already in use by another host");
  have_modes = tcgetattr(STDIN_FILENO, &saved_modes) == 0;
  try {
    posix::open_wake_pipe(wake_pipe);
  } catch (...) {
    installed = false;
    throw;
  }
  ending = 0;
  stop_requested = continued = resized = woken = unblocked = false;
  sleeping_in = -1;
  reset_size = parting_size = 0;
  armed = true;
  for (size_t i = 0; i < kNoted.size(); ++i) install(kNoted[i], on_noted, SA_RESTART, &previous_noted[i]);
  for (size_t i = 0; i < kFatal.size(); ++i) {
    install(kFatal[i], on_fatal, SA_RESETHAND | SA_NODEFER, &previous_fatal[i]);
  }
  previous_terminate = std::set_terminate(on_terminate);
  handlers_in_place = true;
}

SignalGuard::~SignalGuard() {
  armed = false;
  // The handlers go before the pipe is closed, or a late signal would write to a closed or reused
  // descriptor.
  put_back_handlers();
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
  installed = false;
}

void SignalGuard::set_reset_bytes(std::string_view bytes) {
  // Disarmed during the copy, so that a handler does not send a half-written buffer. Bytes past
  // the 512 that fit are cut off.
  armed = false;
  reset_size = std::min(bytes.size(), sizeof reset_bytes);
  std::memcpy(reset_bytes, bytes.data(), reset_size);
  armed = true;
}

void SignalGuard::set_parting_line(std::string_view bytes) {
  armed = false;
  parting_size = std::min(bytes.size(), sizeof parting_line);
  std::memcpy(parting_line, bytes.data(), parting_size);
  armed = true;
}

void SignalGuard::disarm() {
  armed = false;
  put_back_handlers();
}

int SignalGuard::wake_fd() const { return wake_pipe[0]; }

void SignalGuard::drain_wake() {
  // Cleared first: a signal while the pipe is read is seen again.
  woken = false;
  char buf[64];
  while (read(wake_pipe[0], buf, sizeof buf) > 0) {
  }
}

ssize_t SignalGuard::read_or_wake(int fd, char* buf, size_t size) {
  sleeping_in = fd;
  // A handler of another thread may have come after the last read ended.
  reblock(fd);
  ssize_t n = 0;
  // A signal noted before the read would not end it: looked at after
  // `sleeping_in` is set, so that one noted later ends it.
  while (!woken) {
    n = read(fd, buf, size);
    if (n < 0 && errno == EINTR) {
      // A signal of the program's own, or one that also came beside a noted one.
      n = 0;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      n = 0;  // made non-blocking: woken
    else if (n == 0)
      n = -1;
    break;
  }
  const int error = errno;
  sleeping_in = -1;
  reblock(fd);
  errno = error;
  return n;
}

bool SignalGuard::signals_come_here() {
#ifdef __linux__
  if (syscall(SYS_gettid) != getpid()) return false;
  sigset_t blocked{};
  if (pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0) return false;
  return std::none_of(kNoted.begin(), kNoted.end(), [&](int sig) { return sigismember(&blocked, sig) == 1; });
#else
  return false;
#endif
}

int SignalGuard::ending_signal() const { return ending; }

bool SignalGuard::take(int signal) {
  switch (signal) {
    case SIGTSTP:
      // Reads and clears in one step, so a signal that arrives meanwhile is not lost. Several
      // before one call count as one.
      return stop_requested.exchange(false);
    case SIGCONT:
      return continued.exchange(false);
    case SIGWINCH:
      return resized.exchange(false);
    default:
      return false;
  }
}

void SignalGuard::restore_modes() const {
  // TCSADRAIN lets output already written go out under the old modes first; restore_now does not
  // wait for it.
  if (have_modes) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
}

void SignalGuard::stop_process() {
  struct sigaction mine {};
  install(SIGTSTP, SIG_DFL, 0, &mine);
  // The process stops here under the default action. Once continued, it goes on to put its own
  // handler back.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
}

void SignalGuard::die_of(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, sig);
  // A signal is blocked while its own handler runs, as when on_noted calls this; without
  // unblocking, raise would only leave it pending.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  // Follows the shell's convention: SIGTERM, 15, gives 143.
  _exit(128 + sig);  // should the default action not end the process
}

void SignalGuard::restore_now() {
  if (!armed.exchange(false)) return;
  if (have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  size_t done = 0;
  while (done < reset_size) {
    const ssize_t n = write(STDOUT_FILENO, reset_bytes + done, reset_size - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<size_t>(n);
  }
  for (done = 0; done < parting_size;) {
    const ssize_t n = write(STDERR_FILENO, parting_line + done, parting_size - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<size_t>(n);
  }
}

}  // namespace vitrine
