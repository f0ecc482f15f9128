// The Windows console's modes, its sleep and its input.
#include "vitrine/terminal/internal/console_session.hpp"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "vitrine/display/hosted_pc.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/terminal/internal/console_keys.hpp"

namespace vitrine {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
// Windows 10 1803's flag, which mingw-w64 10's headers do not have yet.
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// What Windows reports for a console program ended by Ctrl-C.
constexpr UINT kControlCExit = 0xC000013A;

Nanos now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Shared with the control handler's thread and the emergency paths; fixed
// storage, nothing allocated there.
std::atomic<bool> in_use{false};
std::atomic<bool> armed{false};
std::atomic<int> ending_event{-1};
HANDLE input = INVALID_HANDLE_VALUE, output = INVALID_HANDLE_VALUE;
HANDLE wake = nullptr;
DWORD saved_input_mode = 0, saved_output_mode = 0;
UINT saved_input_cp = 0, saved_output_cp = 0;
CONSOLE_CURSOR_INFO saved_cursor{};
COORD saved_buffer{};
char reset_bytes[512];
DWORD reset_size = 0;
std::terminate_handler previous_terminate = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;

// Wine's console in a terminal passes VT output through, but counts every
// byte written, escape sequences too, as a column of its own screen
// buffer, and breaks the line (CR LF) where the count reaches the buffer's
// width. There the buffer is made as wide as it goes, and the count put
// back to 0 (by moving its cursor home, which it sends as a CR) at a
// cursor move of ours, which does not depend on where the cursor was,
// before it gets there. Wine also shows or hides the terminal's cursor
// after each write as its own cursor is: that is hidden.
bool under_wine = false;
constexpr SHORT kWineWidth = 32000;
constexpr size_t kWineBudget = 30000;
size_t wine_column = 0;

// The buffer as wide as wine's counting needs (see above), its cursor home.
void widen_for_wine() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  if (info.dwSize.X != kWineWidth) SetConsoleScreenBufferSize(output, COORD{kWineWidth, info.dwSize.Y});
  SetConsoleCursorPosition(output, COORD{0, 0});
  wine_column = 0;
}

bool running_under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Where the last absolute cursor move (ESC [ row ; col H) starts in
// `bytes` at or before `limit`, if one does after the start.
size_t last_move_before(std::string_view bytes, size_t limit) {
  for (size_t at = std::min(limit, bytes.size()); at-- > 1;) {
    if (bytes[at] != '\x1b' || at + 1 >= bytes.size() || bytes[at + 1] != '[') continue;
    const size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string_view::npos && bytes[end] == 'H') return at;
  }
  return 0;
}

void write_all(const char* bytes, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(output, bytes, size, &written, nullptr) || written == 0) return;
    bytes += written;
    size -= written;
  }
}

// Modes, code pages, cursor and reset bytes, once, from any thread.
void restore_now() {
  if (!armed.exchange(false)) return;
  write_all(reset_bytes, reset_size);
  SetConsoleMode(input, saved_input_mode);
  SetConsoleMode(output, saved_output_mode);
  SetConsoleCP(saved_input_cp);
  SetConsoleOutputCP(saved_output_cp);
  SetConsoleCursorInfo(output, &saved_cursor);
  if (under_wine) SetConsoleScreenBufferSize(output, saved_buffer);
}

BOOL WINAPI on_control(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: {
      int none = -1;
      if (!ending_event.compare_exchange_strong(none, static_cast<int>(event))) {
        // The program did not get to its next frame: ended now.
        restore_now();
        ExitProcess(kControlCExit);
      }
      SetEvent(wake);
      return TRUE;
    }
    default:
      // The window closing, a log-off, a shutdown: the console is given
      // back now, and the system ends the process.
      restore_now();
      return FALSE;
  }
}

[[noreturn]] void on_terminate() {
  restore_now();
  if (previous_terminate) previous_terminate();
  std::abort();
}

LONG WINAPI on_crash(EXCEPTION_POINTERS* info) {
  restore_now();
  return previous_filter ? previous_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void restore_at_exit() { restore_now(); }

}  // namespace

struct ConsoleSession::Impl {
  HANDLE timer = nullptr;
  ConsoleKeyBytes keys;
  std::string typed;
  bool resized = false;
  std::array<INPUT_RECORD, 64> records{};

  // Every event waiting, read: true when one typed something or resized.
  bool read_events() {
    bool something = false;
    DWORD waiting = 0;
    while (GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 0) {
      DWORD got = 0;
      if (!ReadConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &got) || got == 0) break;
      for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& r = records[i];
        if (r.EventType == KEY_EVENT) {
          const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
          const size_t before = typed.size();
          keys.add({k.bKeyDown != 0, static_cast<char16_t>(k.uChar.UnicodeChar), k.wVirtualKeyCode,
                    k.dwControlKeyState, k.wRepeatCount},
                   typed);
          something |= typed.size() != before;
        } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
          // Wine makes the buffer as wide as the terminal again.
          if (under_wine) widen_for_wine();
          resized = true;
          something = true;
        }
      }
    }
    return something;
  }
};

ConsoleSession::ConsoleSession() : impl_(std::make_unique<Impl>()) {
  if (in_use.exchange(true)) throw std::logic_error("vitrine: the console is already in use by another host");
  input = GetStdHandle(STD_INPUT_HANDLE);
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(input, &saved_input_mode) || !GetConsoleMode(output, &saved_output_mode)) {
    in_use = false;
    throw HostUnavailable("standard input and output must be a console");
  }
  saved_input_cp = GetConsoleCP();
  saved_output_cp = GetConsoleOutputCP();
  GetConsoleCursorInfo(output, &saved_cursor);
  const DWORD vt_output = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                          DISABLE_NEWLINE_AUTO_RETURN;
  if (!SetConsoleMode(output, vt_output) &&
      !SetConsoleMode(output, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    in_use = false;
    throw HostUnavailable("the console does not take VT sequences (Windows 10 or later has them)");
  }
  reset_size = 0;
  armed = true;
  under_wine = running_under_wine();
  if (under_wine) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    saved_buffer = info.dwSize;
    const CONSOLE_CURSOR_INFO hidden{saved_cursor.dwSize ? saved_cursor.dwSize : 25, FALSE};
    SetConsoleCursorInfo(output, &hidden);
    widen_for_wine();
  }
  // Ctrl-C as the console's signal, not a key; the keys' sequences as
  // characters where the console has VT input (else as virtual keys).
  const DWORD keys_mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS |
                          (saved_input_mode & ENABLE_QUICK_EDIT_MODE);
  if (!SetConsoleMode(input, keys_mode | ENABLE_VIRTUAL_TERMINAL_INPUT)) SetConsoleMode(input, keys_mode);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);

  wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A high-resolution timer where Windows has one (10, 1803 on): the
  // others keep the system's tick, 15.6 ms.
  impl_->timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!impl_->timer) impl_->timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  ending_event = -1;
  SetConsoleCtrlHandler(on_control, TRUE);
  previous_terminate = std::set_terminate(on_terminate);
  previous_filter = SetUnhandledExceptionFilter(on_crash);
  static const bool registered = std::atexit(restore_at_exit) == 0;
  (void)registered;
}

ConsoleSession::~ConsoleSession() {
  restore();
  SetConsoleCtrlHandler(on_control, FALSE);
  std::set_terminate(previous_terminate);
  SetUnhandledExceptionFilter(previous_filter);
  if (impl_->timer) CloseHandle(impl_->timer);
  CloseHandle(wake);
  wake = nullptr;
  in_use = false;
}

void ConsoleSession::set_reset_bytes(std::string_view bytes) {
  const bool was = armed.exchange(false);
  reset_size = static_cast<DWORD>(std::min(bytes.size(), sizeof reset_bytes));
  std::memcpy(reset_bytes, bytes.data(), reset_size);
  armed = was;
}

bool ConsoleSession::wait_until(Nanos deadline) {
  Impl& s = *impl_;
  for (;;) {
    if (!s.typed.empty() || s.resized || ending_event >= 0) return true;
    DWORD count = 2;
    DWORD timeout = INFINITE;
    if (deadline != kNever) {
      const Nanos left = deadline - now();
      if (left <= 0) return false;
      // Relative, in 100 ns: the steady clock and the system time differ.
      LARGE_INTEGER due;
      due.QuadPart = -std::max<LONGLONG>((left + 99) / 100, 1);
      if (s.timer && SetWaitableTimer(s.timer, &due, 0, nullptr, nullptr, FALSE)) {
        count = 3;
      } else {
        // No timer: the wait's own timeout, in whole milliseconds.
        timeout = static_cast<DWORD>(std::min<Nanos>((left + 999'999) / 1'000'000, INFINITE - 1));
      }
    }
    const HANDLE handles[3] = {input, wake, s.timer};
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, timeout);
    if (woken == WAIT_OBJECT_0) {
      s.read_events();
    } else if (woken == WAIT_FAILED) {
      throw std::runtime_error("vitrine: cannot wait on the console");
    }
  }
}

std::string ConsoleSession::take_input() {
  impl_->read_events();
  return std::exchange(impl_->typed, {});
}

bool ConsoleSession::take_resize() { return std::exchange(impl_->resized, false); }

int ConsoleSession::ending() const { return ending_event; }

ConsoleSize ConsoleSession::size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return {kScreenRows, kScreenCols};
  return {info.srWindow.Bottom - info.srWindow.Top + 1, info.srWindow.Right - info.srWindow.Left + 1};
}

void ConsoleSession::write(std::string_view bytes) {
  while (under_wine && wine_column + bytes.size() > kWineBudget) {
    const size_t cut = last_move_before(bytes, kWineBudget - std::min(wine_column, kWineBudget));
    if (cut == 0 && wine_column == 0) break;  // no move to cut at: as it is
    write_all(bytes.data(), static_cast<DWORD>(cut));
    SetConsoleCursorPosition(output, COORD{0, 0});
    wine_column = 0;
    bytes.remove_prefix(cut);
  }
  write_all(bytes.data(), static_cast<DWORD>(bytes.size()));
  wine_column += bytes.size();
}

void ConsoleSession::restore() { restore_now(); }

void ConsoleSession::die_of_ctrl() { ExitProcess(kControlCExit); }

}  // namespace vitrine
