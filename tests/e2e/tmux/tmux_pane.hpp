#pragma once

// A program under test in a pane of its own tmux server, driven with
// send-keys and read with capture-pane.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vitrine::test {

// Whether tmux can be run here.
bool have_tmux();

// How the program's pane is set up.
struct PaneOptions {
  std::string term = "tmux-256color";
  std::vector<std::string> environment;  // NAME=value, set for the program
  bool record = false;                   // every byte written to the pane kept, see stream()
};

class TmuxPane {
 public:
  // Runs `program` (its path and arguments) in a pane of cols x rows (a UTF-8 locale, TERM
  // and the environment as `options` say) as a job of a shell that, once it has ended, prints
  // "[exit N]", writes `stty -a` to a file and prints "[done]"; when it
  // stops, the shell prints "[stopped]" and continues it (fg) on Enter. `redirect` is added to
  // the program's command line, "{dir}" standing for dir() (e.g.
  // "> {dir}/out").
  TmuxPane(int cols, int rows, const std::vector<std::string>& program, const std::string& redirect = "",
           const PaneOptions& options = {});
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // capture-pane -e: what the pane shows, with its colours as SGR.
  std::string capture(bool with_history = false) const;
  // The pane as plain text.
  std::string text() const;
  void send_keys(std::string_view keys) const;
  // The bytes as they stand, as if the terminal sent them (mouse reports).
  void send_text(std::string_view text) const;
  void resize(int cols, int rows) const;
  // display-message -p: a tmux format about the pane, e.g. "#{cursor_x}".
  std::string format(std::string_view fmt) const;

  // The program's process id, once it has started (0 before).
  int program_pid() const;
  // How the program ended, once it has: "exit N" or "killed by N" (the
  // signal's number).
  std::string ended() const;
  // `stty -a` as the shell found the terminal after the program ended.
  std::string stty_after() const;
  // What the program and the shell have written to the pane so far, when
  // recorded: from before the program's first byte.
  std::string stream() const;
  const std::string& dir() const { return dir_; }

  // Polls `done` until it holds or the time is up.
  static bool wait_until(const std::function<bool()>& done, std::chrono::seconds timeout);

 private:
  std::string tmux(std::string_view args) const;

  std::string socket_;
  std::string socket_path_;
  std::string dir_;
};

// Single quotes for the shell.
std::string shell_quote(std::string_view s);
// Runs a shell command; its standard output, and its exit status.
std::string run_command(const std::string& command, int* status = nullptr);

}  // namespace vitrine::test
