/*
 * Runs a terminal emulator on a private Xvfb display, optionally inside weston, and lets a test
 * press keys, move the pointer and take screenshots. The constructor starts the display server,
 * then the compositor if wanted, then the terminal, each needing the one before. The program under
 * test runs in a shell inside the terminal, and its results come back as files in a temporary
 * directory, which the accessors read afresh on each call. If weston does not come up, the
 * constructor returns early with a reason in unavailable_ and no terminal started, so callers
 * check that before anything else.
 */
#include "x_terminal.hpp"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace vitrine::test {
namespace {

// A single quote closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened reads as "", which status() takes to mean not ended yet.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `argv` in a process group of its own, its output to /dev/null
// unless `out_fd` is given.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {}, int keep_fd = -1) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The child leads a new session and group, so its pid is also the group id that stop()
    // signals.
    setsid();
    for (const std::string& pair : environment) putenv(const_cast<char*>(pair.c_str()));
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      dup2(fileno(null), STDERR_FILENO);
    }
    // Inherited descriptors are closed but for keep_fd, so the read end of the display pipe does
    // not leak into Xvfb.
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keep_fd) close(fd);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp fails; _exit keeps the forked copy from running the test process's
    // exit handlers or flushing its buffers.
    _exit(127);
  }
  return pid;
}

void stop(int pid) {
  if (pid <= 0) return;
  // The negative pid signals the whole group, so helpers that stayed in it end too; waitpid then
  // reaps the leader.
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

bool on_path(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

// `terminal` must not be empty, as its first word is the program looked for. Missing names are
// joined, as in "xdotool, weston".
std::string missing_x_programs(const std::vector<std::string>& terminal, bool wayland) {
  std::vector<std::string> needed{"Xvfb", "import", "xdotool", terminal[0]};
  if (wayland) needed.push_back("weston");
  std::string missing;
  for (const std::string& name : needed) {
    if (!on_path(name)) missing += (missing.empty() ? "" : ", ") + name;
  }
  return missing;
}

XTerminal::XTerminal(const std::vector<std::string>& terminal, const std::vector<std::string>& program,
                     const std::vector<std::string>& environment, bool wayland) {
  char dir[] = "/tmp/vitrine-x-XXXXXX";
  if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
  dir_ = dir;

  // Xvfb picks a free display and says which on the pipe.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                 std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", "-nolisten", "tcp"},
                {}, fds[1]);
  // With the parent's write end closed, the read loop below meets end of file if Xvfb exits
  // without naming a display, instead of blocking for good.
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
  std::vector<std::string> env = environment;
  env.push_back("DISPLAY=" + display_);
  if (wayland) {
    if (!start_compositor()) return;
    // The directory and socket name must match those start_compositor() gives weston, or the
    // terminal finds no compositor.
    env.push_back("XDG_RUNTIME_DIR=" + dir_ + "/run");
    env.push_back("WAYLAND_DISPLAY=wayland-vitrine");
  }

  std::string shell;
  for (const std::string& word : program) shell += quoted(word) + " ";
  // The status is written under another name and renamed last, so once status() has a value, the
  // stderr and stty files are complete. The sleep keeps the terminal open, its last picture still
  // there for screenshots.
  shell += "2>" + dir_ + "/err; echo $? >" + dir_ + "/status.new; stty -a >" + dir_ + "/stty; mv " + dir_ +
           "/status.new " + dir_ + "/status; exec sleep 600";
  std::vector<std::string> argv = terminal;
  argv.insert(argv.end(), {"sh", "-c", shell});
  terminal_ = spawn(argv, env);
}

bool XTerminal::start_compositor() {
  const std::string run = dir_ + "/run";  // the compositor's socket, private as Wayland asks
  if (mkdir(run.c_str(), 0700) != 0) throw std::runtime_error("mkdir failed");
  const std::string log = dir_ + "/weston.log";
  // Pixman, not GL: the same pixels on any machine, without a GPU.
  compositor_ = spawn({"weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--use-pixman", "--no-config",
                       "--idle-time=0", "--socket=wayland-vitrine", "--log=" + log, "--width=" + std::to_string(kWidth),
                       "--height=" + std::to_string(kHeight)},
                      {"DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + run});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The socket's appearance is the sign that weston is up; its exit or 20 seconds without one
  // counts as failure.
  while (access((run + "/wayland-vitrine").c_str(), F_OK) != 0) {
    int status = 0;
    if (waitpid(compositor_, &status, WNOHANG) == compositor_ || std::chrono::steady_clock::now() > end) {
      std::string last = read_file(log);
      while (!last.empty() && last.back() == '\n') last.pop_back();
      // Keeps the log's last line as the reason; with no newline left, npos + 1 wraps to 0 and the
      // whole text stays.
      last = last.substr(last.find_last_of('\n') + 1);
      unavailable_ = "weston did not start on Xvfb" + (last.empty() ? std::string() : ": " + last);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Weston draws the pointer into its picture: it is kept where key() puts it, off the PC's.
  pointer(200, 200);
  return true;
}

XTerminal::~XTerminal() {
  // Clients go before the display server they draw on, and the directory only after the processes
  // using it.
  stop(terminal_);
  stop(compositor_);
  stop(xvfb_);
  std::system(("rm -rf " + quoted(dir_)).c_str());
}

Screenshot XTerminal::screenshot() const {
  const std::string file = dir_ + "/shot.rgb";
  const std::string command =
      "import -display " + display_ + " -window root -depth 8 rgb:" + quoted(file) + " 2>/dev/null";
  Screenshot shot;
  if (std::system(command.c_str()) != 0) return shot;
  const std::string bytes = read_file(file);
  // Raw RGB has no header, so the size, three bytes a pixel, is the only check that the image is
  // whole. On failure the shot goes back unfilled, and polling callers just try again.
  if (bytes.size() != static_cast<size_t>(kWidth * kHeight * 3)) return shot;
  shot.width = kWidth;
  shot.height = kHeight;
  shot.rgb.assign(bytes.begin(), bytes.end());
  return shot;
}

void XTerminal::key(const std::string& name) const {
  // The pointer over the terminal gives it the focus (there is no window manager).
  const std::string command = "DISPLAY=" + display_ + " xdotool mousemove 200 200 key " + quoted(name);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("xdotool failed");
}

void XTerminal::pointer(int x, int y, const std::string& then) const {
  const std::string command =
      "DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " " + then;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("xdotool failed");
}

std::optional<int> XTerminal::status() const {
  const std::string text = read_file(dir_ + "/status");
  if (text.empty()) return std::nullopt;
  return std::stoi(text);
}

std::string XTerminal::stty_after() const { return read_file(dir_ + "/stty"); }

std::string XTerminal::stderr_text() const { return read_file(dir_ + "/err"); }

}  // namespace vitrine::test
