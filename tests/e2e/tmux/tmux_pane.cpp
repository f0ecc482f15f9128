#include "tmux_pane.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vitrine::test {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string shell_quote(std::string_view s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string run_command(const std::string& command, int* status) {
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) throw std::runtime_error("cannot run: " + command);
  std::string out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int raw = pclose(p);
  if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return out;
}

bool have_tmux() {
  int status = -1;
  run_command("tmux -V >/dev/null 2>&1", &status);
  return status == 0;
}

TmuxPane::TmuxPane(int cols, int rows, const std::vector<std::string>& program, const std::string& redirect,
                   const PaneOptions& options) {
  static int count = 0;
  socket_ = "vitrine-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++count);
  std::string tmpl = (std::filesystem::temp_directory_path() / "vitrine-e2e-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;

  // The shell runs the program as a job of its own, as an interactive
  // shell would, and outlives it, so that the pane shows what the program
  // left behind; it reports how the program ended. When the program stops
  // (Ctrl-Z), the shell says so and brings it back with fg on Enter.
  std::string command_line;
  for (const std::string& arg : program) command_line += " " + shell_quote(arg);
  std::string redirection = redirect;
  if (const size_t at = redirection.find("{dir}"); at != std::string::npos) redirection.replace(at, 5, dir_);
  // A recorded pane starts the program once the recording runs.
  const std::string go = shell_quote(dir_ + "/go");
  const std::string wait_to_go = options.record ? "while [ ! -e " + go + " ]; do sleep 0.05; done\n" : "";
  // Perl (Debian's essential perl-base) runs it to say whether it was
  // killed by a signal or exited, which the shell's status cannot tell. It
  // stops only once the program has stopped, so that the shell sees the
  // job stopped when the program is.
  const std::string reporter =
      "use POSIX ':sys_wait_h'; $SIG{INT} = $SIG{QUIT} = $SIG{TSTP} = 'IGNORE'; my $dir = shift;"
      " my $pid = fork // exit 126;"
      " if (!$pid) { $SIG{INT} = $SIG{QUIT} = $SIG{TSTP} = 'DEFAULT'; exec { $ARGV[0] } @ARGV; exit 127 }"
      " open my $p, '>', \"$dir/pid\"; print $p $pid; close $p;"
      " while (waitpid($pid, WUNTRACED) == $pid && WIFSTOPPED(${^CHILD_ERROR_NATIVE}))"
      " { { local $SIG{TSTP} = 'DEFAULT'; kill 'TSTP', $$ } kill 'CONT', $pid }"
      " my $s = $? & 127; open my $e, '>', \"$dir/ended\"; print $e $s ? \"killed by $s\" : 'exit ' . ($? >> 8);"
      " close $e; exit($s ? 128 + $s : $? >> 8)";
  std::ofstream(dir_ + "/run.sh") << wait_to_go << "set -m\n"
                                  << "ulimit -c 0\n"
                                  << "perl -e " << shell_quote(reporter) << " " << shell_quote(dir_) << command_line
                                  << " " << redirection << "\n"
                                  << "status=$?\n"
                                  << "while [ \"$status\" -eq 148 ]; do\n"
                                  << "  echo '[stopped]'\n"
                                  << "  read -r _\n"
                                  << "  fg >/dev/null\n"
                                  << "  status=$?\n"
                                  << "done\n"
                                  << "echo \"[exit $status]\"\n"
                                  << "stty -a > " << shell_quote(dir_ + "/stty") << " 2>&1\n"
                                  << "echo '[done]'\n"
                                  << "exec cat >/dev/null\n";  // until the pane closes
  // What the user's own terminal says of its colours is not the pane's.
  std::string command =
      "env -u COLORTERM -u VITRINE_COLOR TERM=" + shell_quote(options.term) + " LANG=C.UTF-8 LC_ALL= LC_CTYPE=";
  for (const std::string& variable : options.environment) command += " " + shell_quote(variable);
  command += " sh " + shell_quote(dir_ + "/run.sh");
  tmux("new-session -d -s e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " + shell_quote(command));
  socket_path_ = format("#{socket_path}");  // tmux leaves it behind
  if (options.record) {
    tmux("pipe-pane -o -t e2e " + shell_quote("cat > " + shell_quote(dir_ + "/stream")));
    std::ofstream(dir_ + "/go").put('\n');
  }
}

TmuxPane::~TmuxPane() {
  tmux("kill-server");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
  if (!socket_path_.empty()) std::filesystem::remove(socket_path_, ignored);
}

std::string TmuxPane::tmux(std::string_view args) const {
  return run_command("tmux -u -L " + socket_ + " -f /dev/null " + std::string(args) + " 2>/dev/null");
}

std::string TmuxPane::capture(bool with_history) const {
  return tmux(std::string("capture-pane -p -e -N -t e2e") + (with_history ? " -S -" : ""));
}

std::string TmuxPane::text() const { return tmux("capture-pane -p -t e2e"); }

void TmuxPane::send_keys(std::string_view keys) const { tmux("send-keys -t e2e " + std::string(keys)); }

void TmuxPane::send_text(std::string_view text) const { tmux("send-keys -t e2e -l " + shell_quote(text)); }

void TmuxPane::resize(int cols, int rows) const {
  tmux("resize-window -t e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::string TmuxPane::format(std::string_view fmt) const {
  std::string out = tmux("display-message -p -t e2e " + shell_quote(fmt));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

int TmuxPane::program_pid() const { return std::atoi(read_file(dir_ + "/pid").c_str()); }

std::string TmuxPane::ended() const { return read_file(dir_ + "/ended"); }

std::string TmuxPane::stty_after() const { return read_file(dir_ + "/stty"); }

std::string TmuxPane::stream() const { return read_file(dir_ + "/stream"); }

bool TmuxPane::wait_until(const std::function<bool()>& done, std::chrono::seconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace vitrine::test
