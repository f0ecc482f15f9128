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
#include <system_error>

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

// Inputs taken per read: a paste flood is taken in pieces, never blocking.
constexpr int kReadLimit = 4096;

}  // namespace

bool CursesTerminal::wait_until(Nanos deadline) {
  Impl& t = *impl_;
  if (!t.open) {
    // Unseen: the machine goes on at its pace, and no key comes.
    const timespec until = posix::to_timespec(deadline);
    while (posix::monotonic_now() < deadline) clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    return false;
  }
  t.service_signals();
  if (t.resize_pending) return true;
  if (posix::monotonic_now() >= deadline) return false;
  // One sleep, however long: until the deadline, input, or a signal.
  const bool timed = deadline != kNever;
  if (timed) t.timer.set(deadline);
  for (;;) {
    std::array<pollfd, 3> fds{{{STDIN_FILENO, POLLIN, 0}, {t.guard.wake_fd(), POLLIN, 0}, {t.timer.fd(), POLLIN, 0}}};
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
    if (n > 0 && (fds[0].revents & POLLIN)) return true;
    if (posix::monotonic_now() >= deadline) return false;
  }
}

void CursesTerminal::read_input(KeyboardBuffer& keys) {
  Impl& t = *impl_;
  if (!t.open) return;
  t.service_signals();
  t.batch.clear();
  for (int i = 0; i < kReadLimit; ++i) {
    wint_t ch = 0;
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) break;
    if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
      t.resize_pending = true;
      continue;
    }
    t.batch.push_back(got == KEY_CODE_YES ? TerminalInput::key_code(static_cast<int>(ch))
                                          : TerminalInput::character(static_cast<char32_t>(ch)));
  }
  t.mouse_reader.take_reports(t.batch, t.pointer_events);
  t.put_pointer_events();
  for (const Key key : pc_keys(t.batch)) keys.push(key);
}

}  // namespace vitrine
