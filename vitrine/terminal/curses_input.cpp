// The terminal host's input: sleeping until input or a signal, and the
// keys typed.

#include "vitrine/terminal/curses_terminal.hpp"
#include "vitrine/terminal/internal/curses_session.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

namespace vitrine {
namespace {

static_assert(curses_key::kDown == KEY_DOWN && curses_key::kUp == KEY_UP && curses_key::kLeft == KEY_LEFT &&
              curses_key::kRight == KEY_RIGHT && curses_key::kHome == KEY_HOME &&
              curses_key::kBackspace == KEY_BACKSPACE && curses_key::kF0 == KEY_F0 && curses_key::kDelete == KEY_DC &&
              curses_key::kInsert == KEY_IC && curses_key::kPageDown == KEY_NPAGE && curses_key::kPageUp == KEY_PPAGE &&
              curses_key::kEnter == KEY_ENTER && curses_key::kKeypadUpperLeft == KEY_A1 &&
              curses_key::kKeypadUpperRight == KEY_A3 && curses_key::kKeypadCentre == KEY_B2 &&
              curses_key::kKeypadLowerLeft == KEY_C1 && curses_key::kKeypadLowerRight == KEY_C3 &&
              curses_key::kBackTab == KEY_BTAB && curses_key::kEnd == KEY_END);

// Bytes taken per read: a paste flood is taken in pieces, never blocking.
constexpr size_t kReadLimit = 4096;
// How long the rest of a key's sequence may take to follow its start (a
// lone Esc waits that long).
constexpr int kEscDelayMs = 20;

// What waits on standard input, read once; 0 when nothing could be.
size_t read_waiting(char* buf, size_t size) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buf, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

}  // namespace

bool CursesTerminal::wait_until(Nanos deadline, const KeyboardBuffer& keys) {
  Impl& t = *impl_;
  if (!t.open) {
    // Unseen: the machine goes on at its pace, and no key comes.
    const timespec until = posix::to_timespec(deadline);
    while (posix::monotonic_now() < deadline) clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    return false;
  }
  t.service_signals();
  // While the PC's buffer is full, typed keys wait in the terminal.
  const bool room = keys.size() < KeyboardBuffer::kCapacity;
  if (t.resize_pending || (room && (t.input_ready || t.keys->holding()))) return true;
  if (posix::monotonic_now() >= deadline) return false;
  // One sleep, however long: until the deadline, input, or a signal.
  const bool timed = deadline != kNever;
  if (timed) t.timer.set(deadline);
  for (;;) {
    // Without room the terminal's hang-up still ends the sleep.
    const short in = room ? POLLIN : 0;
    std::array<pollfd, 3> fds{{{STDIN_FILENO, in, 0}, {t.guard.wake_fd(), POLLIN, 0}, {t.timer.fd(), POLLIN, 0}}};
    const int n = ppoll(fds.data(), timed ? 3 : 2, nullptr, nullptr);
    if (n < 0) {
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "vitrine: poll");
      t.service_signals();
    } else if (fds[1].revents & POLLIN) {
      t.guard.drain_wake();
      t.service_signals();
    }
    // A resize or a return from Ctrl-Z: the picture is drawn again.
    if (t.resize_pending) return true;
    if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) t.end(SIGHUP);
    if (n > 0 && (fds[0].revents & POLLIN)) {
      t.input_ready = true;
      return true;
    }
    if (posix::monotonic_now() >= deadline) return false;
  }
}

void CursesTerminal::read_input(KeyboardBuffer& keys) {
  Impl& t = *impl_;
  if (!t.open) return;
  t.service_signals();
  // One read of all that has come, only once a wait has seen it there, so
  // that it never blocks; the rest of a key's sequence is waited for a
  // moment, as curses would.
  std::array<char, kReadLimit> buf;
  if (std::exchange(t.input_ready, false))
    t.keys->feed(std::string_view(buf.data(), read_waiting(buf.data(), buf.size())));
  while (t.keys->incomplete()) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, kEscDelayMs) <= 0 || !(in.revents & POLLIN)) break;
    const size_t n = read_waiting(buf.data(), buf.size());
    if (n == 0) break;
    t.keys->feed(std::string_view(buf.data(), n));
  }
  t.batch.clear();
  t.keys->take(t.batch, true);
  t.mouse_reader.take_reports(t.batch, t.pointer_events);
  t.put_pointer_events();
  for (const Key key : pc_keys(t.batch)) keys.push(key);
}

}  // namespace vitrine
