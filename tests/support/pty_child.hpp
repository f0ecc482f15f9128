#pragma once

// A program on a pseudo-terminal of its own, the test playing the
// terminal on the other side.

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace vitrine::test {

struct PtyChild {
  pid_t pid = -1;   // -1 when it could not be started
  int master = -1;  // the terminal's side; the caller closes it
};

// Starts `argv` (its first word the program's path) on a new pty of
// `size`, after `prepare` has run in the child (its environment, its
// descriptors). The caller waits for the child.
inline PtyChild start_on_pty(winsize size, const std::vector<std::string>& argv,
                             const std::function<void()>& prepare = {}) {
  // Made before the fork: the child only calls exec.
  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  PtyChild child;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    if (prepare) prepare();
    execv(words[0], words.data());
    _exit(127);
  }
  return child;
}

// Waits up to `timeout_ms` for what the program writes and adds it to
// `out`: 1 when some came, 0 when none did, -1 once the program's side has
// closed.
inline int read_from_pty(int master, std::string& out, int timeout_ms) {
  pollfd p{master, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return 0;
  char buf[65536];
  const ssize_t got = read(master, buf, sizeof buf);
  if (got <= 0) return -1;
  out.append(buf, static_cast<size_t>(got));
  return 1;
}

}  // namespace vitrine::test
