#include "bench/naive_terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vitrine::bench {
namespace {

int terminal_columns() {
  winsize ws{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 ? ws.ws_col : kScreenCols;
}

// A write may accept only part of the bytes, so the loop sends the rest. An interrupting signal is
// retried; another error drops the remainder.
void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

NaiveHost::NaiveHost()
    : renderer_(terminal_.glyphs()), painter_(terminal_columns(), terminal_.depth()) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) renderer_.resize(ws.ws_row, ws.ws_col);
}

bool NaiveHost::wait_until(Nanos deadline, const KeyboardBuffer& keys) {
  for (;;) {
    terminal_.wait_until(0, keys);  // only to act on Ctrl-C and the ending signals
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // Input there: the host's own wait sees it at once, and reads it next.
    if (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) return terminal_.wait_until(kNever, keys);
    if (clock() >= deadline) return false;
  }
}

void NaiveHost::present(const Frame& frame) {
  renderer_.redraw();
  renderer_.render(frame, painter_);
  write_all(painter_.take());
}

}  // namespace vitrine::bench
