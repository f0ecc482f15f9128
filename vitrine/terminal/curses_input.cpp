// The terminal host's input: sleeping until input or a signal, and the
// keys typed.

#include "vitrine/terminal/curses_terminal.hpp"
#include "vitrine/terminal/internal/curses_session.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"

#include <curses.h>
#include <signal.h>
#include <unistd.h>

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
// Keys held for a program that has not yet taken those before them: a
// long paste's worth, and a bound on what a flood can take.
constexpr size_t kHeldKeys = 65536;
// How long the rest of a key's sequence may take to follow its start (a
// lone Esc waits that long).
constexpr Nanos kEscDelayNs = 20'000'000;

// What waits on standard input, read once; 0 when nothing could be, with
// `gone` set where the terminal has hung up (the end of its input, or an
// error other than an interruption).
size_t read_waiting(char* buf, size_t size, bool& gone) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buf, size);
    if (n < 0 && errno == EINTR) continue;
    gone = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

}  // namespace

bool CursesTerminal::wait_until(Nanos deadline) {
  Impl& t = *impl_;
  if (!t.open) {
    // Unseen: the machine goes on at its pace, and no key comes.
    posix::sleep_until(deadline);
    return false;
  }
  t.service_signals();
  if (t.resize_pending || t.input_ready || t.keys->holding()) return true;
  // Keys held over go in as soon as the program has made room for them.
  if (!t.typed.empty() && t.buffer && t.buffer->size() < KeyboardBuffer::kCapacity) return true;
  if (posix::monotonic_now() >= deadline) return false;
  // One sleep, however long: until the deadline, input, or a signal.
  for (;;) {
    const Woken woken = t.wait.until(deadline);
    if (woken.wake) t.guard.drain_wake();
    t.service_signals();
    // A resize or a return from Ctrl-Z: the picture is drawn again.
    if (t.resize_pending) return true;
    if (woken.hang_up) t.end(SIGHUP);
    if (woken.input) {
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
  // moment, as curses would. Nothing to read where a wait saw input is a
  // terminal gone.
  std::array<char, kReadLimit> buf;
  bool gone = false;
  if (std::exchange(t.input_ready, false)) {
    t.keys->feed(std::string_view(buf.data(), read_waiting(buf.data(), buf.size(), gone)));
    if (gone) t.end(SIGHUP);
  }
  while (t.keys->incomplete()) {
    if (!t.wait.until(posix::monotonic_now() + kEscDelayNs).input) break;
    const size_t n = read_waiting(buf.data(), buf.size(), gone);
    if (gone) t.end(SIGHUP);
    if (n == 0) break;
    t.keys->feed(std::string_view(buf.data(), n));
  }
  t.batch.clear();
  t.keys->take(t.batch, true);
  t.mouse_reader.take_reports(t.batch, t.pointer_events);
  t.put_pointer_events();
  for (const Key key : pc_keys(t.batch)) {
    if (t.typed.size() < kHeldKeys) t.typed.push_back(key);  // beyond, dropped as the PC drops them
  }
  // What the PC's 15 keys do not hold waits here, not lost: a paste goes
  // in whole, as fast as the program takes it.
  t.buffer = &keys;
  while (!t.typed.empty() && keys.size() < KeyboardBuffer::kCapacity) {
    keys.push(t.typed.front());
    t.typed.pop_front();
  }
}

}  // namespace vitrine
