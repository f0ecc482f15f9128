#include "vitrine/terminal/curses_terminal.hpp"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "vitrine/display/plain_screen.hpp"
#include "vitrine/display/renderer.hpp"
#include "vitrine/terminal/internal/cursor_report.hpp"
#include "vitrine/terminal/internal/key_map.hpp"
#include "vitrine/terminal/internal/signal_guard.hpp"
#include "vitrine/terminal/internal/terminfo_reset.hpp"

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

constexpr int kEscDelayMs = 20;
constexpr Nanos kProbeTimeout = 400'000'000;
// Inputs taken per read: a paste flood is taken in pieces, never blocking.
constexpr int kReadLimit = 4096;

Nanos monotonic_now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

timespec to_timespec(Nanos ns) {
  return {static_cast<time_t>(ns / kNanosPerSecond), static_cast<long>(ns % kNanosPerSecond)};
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// A UTF-8 locale named in the environment that is not installed.
bool asks_for_utf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string v = value;
    return v.find("UTF-8") != std::string::npos || v.find("utf8") != std::string::npos ||
           v.find("UTF8") != std::string::npos || v.find("utf-8") != std::string::npos;
  }
  return false;
}

ColourDepth detect_depth() {
  if (!has_colors() || start_color() == ERR) return ColourDepth::kMonochrome;
  if (COLORS >= 0x1000000) return ColourDepth::kDirect;
  if (COLORS >= 256) return ColourDepth::kCube256;
  if (COLORS >= 16) return ColourDepth::kStandard16;
  if (COLORS >= 8) return ColourDepth::kStandard8;
  return ColourDepth::kMonochrome;
}

// Writes a box-drawing glyph at the top-left corner and asks the terminal
// where the cursor went: two columns on means it draws them two cells wide.
bool box_drawing_is_wide() {
  const char* ask = tigetstr("u7");
  if (ask == nullptr || ask == reinterpret_cast<char*>(-1)) return false;
  werase(stdscr);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
  write_all(STDOUT_FILENO, std::string("\u2500") + ask);

  std::string answer;
  const Nanos deadline = monotonic_now() + kProbeTimeout;
  std::optional<ReportedPosition> at;
  while (!(at = find_cursor_report(answer))) {
    const Nanos left = deadline - monotonic_now();
    if (left <= 0) break;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const timespec ts = to_timespec(left);
    if (ppoll(&fd, 1, &ts, nullptr) <= 0 || !(fd.revents & POLLIN)) continue;
    char buf[64];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) break;
    answer.append(buf, static_cast<size_t>(n));
  }
  clearok(curscr, TRUE);  // the glyph is still there
  return at && at->col == 3;
}

// Draws through curses into stdscr; curses sends only what changed.
class CursesPainter final : public Painter {
 public:
  explicit CursesPainter(ColourDepth depth) : depth_(depth) {
    for (auto& row : cache_) row.fill(-1);
  }

  void clear() override {
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    clearok(curscr, TRUE);
  }

  void fill(int y, int x, int width, uint8_t colour) override {
    cchar_t blank = cell(U' ', colour, colour);
    mvwhline_set(stdscr, y, x, &blank, width);
  }

  void put(int y, int x, CellLook look) override {
    const cchar_t c = cell(look.glyph, look.fore, look.back);
    mvwadd_wch(stdscr, y, x, &c);
  }

  void text(int y, int x, std::string_view text) override {
    wattrset(stdscr, A_NORMAL);
    mvwaddnstr(stdscr, y, x, text.data(), static_cast<int>(text.size()));
  }

  void cursor(std::optional<TerminalPosition> at) override {
    if (at) wmove(stdscr, at->y, at->x);
    if (cursor_visible_ != at.has_value()) {
      curs_set(at ? 1 : 0);
      cursor_visible_ = at.has_value();
    }
  }

  void show() override {
    wnoutrefresh(stdscr);
    doupdate();
  }

 private:
  cchar_t cell(char32_t glyph, int fore, int back) {
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    attr_t attrs = A_NORMAL;
    if (bright_through_bold(fore, depth_)) attrs |= A_BOLD;
    if (depth_ == ColourDepth::kMonochrome && back != 0) attrs |= A_REVERSE;
    cchar_t c{};
    setcchar(&c, text, attrs, pair_for(fore, back), nullptr);
    return c;
  }

  // Colour pairs are made as the screen needs them; should a terminal
  // have too few, the rest show in its own colours.
  short pair_for(int fore, int back) {
    int& cached = cache_[fore & 15][back & 15];
    if (cached >= 0) return static_cast<short>(cached);
    if (depth_ == ColourDepth::kMonochrome) return static_cast<short>(cached = 0);
    std::pair<int, int> colours{terminal_colour(fore, depth_), terminal_colour(back, depth_)};
    if (depth_ == ColourDepth::kDirect) {
      // Direct-colour terminfo sends values below 8 as the theme's colours.
      if (colours.first < 8) colours.first = 0x010101;
      if (colours.second < 8) colours.second = 0x010101;
    }
    const auto found = pairs_.find(colours);
    if (found != pairs_.end()) return static_cast<short>(cached = found->second);
    if (next_pair_ >= COLOR_PAIRS || next_pair_ > 32767 ||
        init_extended_pair(next_pair_, colours.first, colours.second) == ERR) {
      return static_cast<short>(cached = 0);
    }
    pairs_.emplace(colours, next_pair_);
    return static_cast<short>(cached = next_pair_++);
  }

  ColourDepth depth_;
  std::array<std::array<int, 16>, 16> cache_{};
  std::map<std::pair<int, int>, int> pairs_;
  int next_pair_ = 1;
  bool cursor_visible_ = true;
};

}  // namespace

struct CursesTerminal::Impl {
  SignalGuard guard;
  SCREEN* screen = nullptr;
  bool open = false;
  GlyphSet glyphs = GlyphSet::kAscii;
  ColourDepth depth = ColourDepth::kMonochrome;
  Renderer renderer;
  std::optional<CursesPainter> painter;
  std::optional<Frame> last;
  bool resize_pending = false;
  std::vector<TerminalInput> batch;
  bool utf8 = false;

  Impl();
  void set_up();
  ~Impl() { close(nullptr); }
  static void close_at_exit();
  // The terminal open now, for a program that calls exit() while it has it.
  static inline Impl* open_terminal = nullptr;

  void close(const Frame* final);
  void service_signals();
  [[noreturn]] void end(int sig);
  void suspend();
  void apply_resize();
};

CursesTerminal::Impl::Impl() {
  // The glyphs go out as UTF-8 when the user's locale says so.
  if (const char* current = std::setlocale(LC_CTYPE, nullptr); current && std::strcmp(current, "C") == 0) {
    if (!std::setlocale(LC_CTYPE, "") && asks_for_utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw TerminalUnavailable(std::string("cannot use a terminal of type '") + (term ? term : "") + "'");
  }
  set_term(screen);
  open = true;
  open_terminal = this;
  static const bool registered = std::atexit(close_at_exit) == 0;
  (void)registered;
  try {
    set_up();
  } catch (...) {
    close(nullptr);
    throw;
  }
}

void CursesTerminal::Impl::set_up() {
  guard.set_reset_bytes(terminfo_reset_bytes());

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  typeahead(-1);  // finish every update, even while keys pour in
  set_escdelay(kEscDelayMs);

  depth = detect_depth();
  glyphs = utf8 && !box_drawing_is_wide() ? GlyphSet::kUnicode : GlyphSet::kAscii;
  renderer = Renderer(glyphs);
  renderer.resize(LINES, COLS);
  painter.emplace(depth);
  curs_set(1);
}

void CursesTerminal::Impl::close_at_exit() {
  if (open_terminal) open_terminal->close(open_terminal->last ? &*open_terminal->last : nullptr);
}

void CursesTerminal::Impl::close(const Frame* final) {
  if (!open) return;
  open = false;
  open_terminal = nullptr;
  const int cols = COLS;
  endwin();
  delscreen(screen);
  screen = nullptr;
  guard.restore_modes();
  guard.disarm();
  if (final) {
    const std::string text = plain_screen(*final, glyphs, depth, cols);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void CursesTerminal::Impl::service_signals() {
  if (const int sig = guard.ending_signal()) end(sig);
  if (guard.take(SIGTSTP)) suspend();
  if (guard.take(SIGCONT)) {
    renderer.redraw();
    resize_pending = true;
  }
  if (guard.take(SIGWINCH)) resize_pending = true;
}

// The terminal is restored and the last frame left on it, unless the
// terminal has hung up.
void CursesTerminal::Impl::end(int sig) {
  close(sig != SIGHUP && last ? &*last : nullptr);
  std::fflush(nullptr);
  std::_Exit(128 + sig);
}

void CursesTerminal::Impl::suspend() {
  endwin();
  std::fflush(stdout);
  SignalGuard::stop_process();
  // Continued: back to the program's modes; the size may have changed.
  doupdate();
  renderer.redraw();
  resize_pending = true;
}

void CursesTerminal::Impl::apply_resize() {
  resize_pending = false;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS)) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  renderer.resize(LINES, COLS);
}

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalUnavailable("standard input and output must be a terminal");
  }
  impl_ = std::make_unique<Impl>();
}

CursesTerminal::~CursesTerminal() = default;

Nanos CursesTerminal::clock() { return monotonic_now(); }

bool CursesTerminal::wait_until(Nanos deadline) {
  Impl& t = *impl_;
  if (t.open) t.service_signals();
  for (;;) {
    const Nanos now = monotonic_now();
    if (now >= deadline) return false;
    const timespec ts = to_timespec(deadline - now);
    if (!t.open) {
      const timespec until = to_timespec(deadline);
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
      continue;
    }
    std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {t.guard.wake_fd(), POLLIN, 0}}};
    const int n = ppoll(fds.data(), fds.size(), &ts, nullptr);
    if (n < 0) {
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "vitrine: poll");
      t.service_signals();
      continue;
    }
    if (fds[1].revents & POLLIN) {
      t.guard.drain_wake();
      t.service_signals();
      continue;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) t.end(SIGHUP);
    if (fds[0].revents & POLLIN) return true;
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
  for (const Key key : pc_keys(t.batch)) keys.push(key);
}

void CursesTerminal::present(const Frame& frame) {
  Impl& t = *impl_;
  if (!t.open) return;
  t.service_signals();
  if (t.resize_pending) t.apply_resize();
  t.renderer.render(frame, *t.painter);
  t.last = frame;
}

void CursesTerminal::close(const Frame* last) { impl_->close(last); }

GlyphSet CursesTerminal::glyphs() const { return impl_->glyphs; }

ColourDepth CursesTerminal::depth() const { return impl_->depth; }

}  // namespace vitrine
