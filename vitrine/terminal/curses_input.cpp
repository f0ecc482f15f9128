// The terminal host's input: sleeping until input or a signal, the keys
// typed, and the keys not read given back at the end.

#include "vitrine/terminal/curses_terminal.hpp"
#include "vitrine/terminal/internal/curses_session.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"

#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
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

// Bytes taken per call at most: a paste flood is taken in pieces, never
// blocking.
constexpr size_t kReadLimit = 4096;

// What waits on standard input, read once, at most `size` bytes; 0 when
// nothing could be, with `gone` set where the terminal has hung up (the
// end of its input, or an error other than an interruption).
size_t read_waiting(char* buf, size_t size, bool& gone) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buf, size);
    if (n < 0 && errno == EINTR) continue;
    gone = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

// Bytes that may be read for `keys`: each byte may be a key, so no more
// than the buffer has room for, counting those held; at least one.
size_t read_budget(const KeyboardBuffer& keys, const InputTokenizer& input) {
  const size_t room = static_cast<size_t>(KeyboardBuffer::kCapacity - keys.size());
  return std::min(std::max<size_t>(1, room > input.held() ? room - input.held() : 1), kReadLimit);
}

// Whether input waits on standard input by `deadline` (one past: now).
bool input_by(InputWait& wait, Nanos deadline) {
  return deadline > posix::monotonic_now() ? wait.until(deadline).input : wait.input_now();
}

// Whether this process may put bytes into its terminal's input: its
// controlling terminal, where the system has not turned that off.
bool may_give_back() {
#ifdef TIOCSTI
  if (tcgetsid(STDIN_FILENO) != getsid(0)) return false;
#ifdef __linux__
  int legacy = 1;
  if (std::ifstream("/proc/sys/dev/tty/legacy_tiocsti") >> legacy; legacy == 0 && geteuid() != 0) return false;
#endif
  return true;
#else
  return false;
#endif
}

}  // namespace

bool CursesTerminal::wait_until(Nanos deadline, const KeyboardBuffer& keys) {
  Impl& t = *impl_;
  if (!t.open) {
    // Unseen: the machine goes on at its pace, and no key comes.
    posix::sleep_until(deadline);
    return false;
  }
  t.service_signals();
  // While the PC's buffer is full, typed keys wait in the terminal.
  const bool room = keys.size() < KeyboardBuffer::kCapacity;
  if (t.resize_pending || (room && (t.input_ready || t.input->holding() || !t.typed.empty()))) return true;
  if (posix::monotonic_now() >= deadline) return false;
  // Nothing drawn stays unwritten while the host sleeps.
  if (t.pixels) t.pixels->release(*t.painter);
  // One sleep, however long: until the deadline, input, or a signal.
  for (;;) {
    if (deadline == kNever && room && t.own_input >= 0) {
      // Asleep in the read: a key wakes it with its bytes.
      std::array<char, kReadLimit> buf;
      const size_t budget = read_budget(keys, *t.input);
      const ssize_t n = t.guard.read_or_wake(t.own_input, buf.data(), budget);
      if (n < 0) t.end(SIGHUP);
      if (n > 0) {
        t.input->feed(std::string_view(buf.data(), static_cast<size_t>(n)), posix::monotonic_now());
        t.drained = static_cast<size_t>(n) < budget;
        return true;
      }
      t.guard.drain_wake();
      t.service_signals();
      if (t.resize_pending) return true;
      continue;
    }
    const Woken woken = t.wait.until(deadline, room);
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
  const auto room = [&] { return static_cast<size_t>(KeyboardBuffer::kCapacity - keys.size()); };
  while (!t.typed.empty() && room() > 0) {
    t.put(std::move(t.typed.front()), keys);
    t.typed.pop_front();
  }
  // Only what the PC's buffer takes is read; the rest waits in the
  // terminal, for the program's next read or, at the end, the shell. The
  // rest of a key's sequence is waited for a moment, as curses would.
  std::array<char, kReadLimit> buf;
  bool ready = std::exchange(t.input_ready, false);
  // A read that took less than it could have emptied the terminal's queue:
  // what comes after it is the next wait's.
  bool drained = std::exchange(t.drained, false);
  size_t taken = 0;
  Nanos now = posix::monotonic_now();
  for (;;) {
    while (t.typed.empty() && room() > 0) {
      std::optional<InputToken> token = t.input->next(now);
      if (!token) break;
      t.put(std::move(*token), keys);
    }
    if (room() == 0 || taken >= kReadLimit) return;
    if (!ready) {
      const std::optional<Nanos> until = t.input->waiting_until();
      if (!until && drained) return;
      if (!input_by(t.wait, until.value_or(0))) {
        if (!until) return;
        now = std::max(posix::monotonic_now(), *until);  // the rest did not come in time
        continue;
      }
    }
    // Nothing to read where a wait saw input is a terminal gone.
    const size_t budget = read_budget(keys, *t.input);
    bool gone = false;
    const size_t n = read_waiting(buf.data(), budget, gone);
    if (gone) t.end(SIGHUP);
    ready = false;
    if (n == 0) return;
    drained = n < budget;
    taken += n;
    now = posix::monotonic_now();
    t.input->feed(std::string_view(buf.data(), n), now);
  }
}

void CursesTerminal::Impl::open_own_input() {
  if (!kSleepsInRead || !SignalGuard::signals_come_here()) return;
  // A file of its own: the signal handler makes it non-blocking to end the
  // read, which must not reach anyone else sharing standard input's.
  std::array<char, 256> name{};
  if (ttyname_r(STDIN_FILENO, name.data(), name.size()) != 0) return;
  const int fd = ::open(name.data(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat in = {};
  struct stat own = {};
  const bool same = fstat(STDIN_FILENO, &in) == 0 && fstat(fd, &own) == 0 && S_ISCHR(own.st_mode) &&
                    own.st_rdev == in.st_rdev && (fcntl(fd, F_GETFL) & O_NONBLOCK) == 0;
  if (same) {
    own_input = fd;
  } else {
    ::close(fd);
  }
}

void CursesTerminal::Impl::close_own_input() {
  if (own_input >= 0) ::close(own_input);
  own_input = -1;
}

void CursesTerminal::Impl::put(InputToken&& token, KeyboardBuffer& keys) {
  switch (token.kind) {
    case InputToken::Kind::kKey:
      if (const std::optional<Key> key = pc_key(token.key); key && keys.push(*key)) {
        keys_given.push_back(std::move(token.bytes));
        if (keys_given.size() > KeyboardBuffer::kCapacity) keys_given.pop_front();
      }
      break;
    case InputToken::Kind::kMouse:
      put_pointer_event(token.mouse);
      break;
    case InputToken::Kind::kReply:
      break;  // an answer that came too late
  }
}

void CursesTerminal::Impl::give_back(const KeyboardBuffer& unread) {
  if (!may_give_back()) return;
  // The keys in the PC's buffer, those read but not yet put there, then
  // what is still in the terminal's queue: all of it goes back in order,
  // keys only.
  std::string bytes;
  const size_t in_buffer = std::min(static_cast<size_t>(unread.size()), keys_given.size());
  for (size_t i = keys_given.size() - in_buffer; i < keys_given.size(); ++i) bytes += keys_given[i];
  for (const InputToken& token : typed) {
    if (token.kind == InputToken::Kind::kKey) bytes += token.bytes;
  }
  std::array<char, kReadLimit> buf;
  bool gone = false;
  while (input_by(wait, 0)) {
    const size_t n = read_waiting(buf.data(), buf.size(), gone);
    if (n == 0) break;
    input->feed(std::string_view(buf.data(), n), posix::monotonic_now());
  }
  while (std::optional<InputToken> token = input->next(kNever)) {
    if (token->kind == InputToken::Kind::kKey) bytes += token->bytes;
  }
#ifdef TIOCSTI
  // Put back through the line discipline: a signal's character would
  // signal again.
  termios modes{};
  const bool signals = tcgetattr(STDIN_FILENO, &modes) == 0 && (modes.c_lflag & ISIG);
  for (const char c : bytes) {
    const auto is = [&](int which) { return signals && static_cast<cc_t>(c) == modes.c_cc[which]; };
    if (is(VINTR) || is(VQUIT) || is(VSUSP)) continue;
    if (ioctl(STDIN_FILENO, TIOCSTI, &c) != 0) break;
  }
#endif
}

}  // namespace vitrine
