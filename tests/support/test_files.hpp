#pragma once

// Files and programs for tests: a fresh directory, a file's bytes, a
// program run with its output kept.

#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vitrine::test {

inline int process_id() {
#ifdef _WIN32
  return _getpid();
#else
  return getpid();
#endif
}

// Under the test temporary directory, named for `name` and this process
// (CTest runs test processes side by side); emptied if it was left behind.
inline std::filesystem::path scratch_dir(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / ("vitrine_" + name + "_" + std::to_string(process_id()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The whole file; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The number of newlines in `s`: its whole lines.
inline size_t line_count(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

// The exit status of a shell command, -1 when it did not exit.
inline int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
#ifdef _WIN32
  return raw;  // the command's own exit code
#else
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

struct Exited {
  int status;
  std::string out, err;
};

// Runs `program` with `args` (already quoted for the shell), standard
// input from `input`, standard output to `out_to` or a file in `dir`, and
// standard error to a file in `dir`.
inline Exited run_program(const std::string& program, const std::string& args, const std::filesystem::path& dir,
                          const std::filesystem::path& input = "/dev/null", const std::filesystem::path& out_to = {}) {
  const std::filesystem::path out = out_to.empty() ? dir / "stdout" : out_to, err = dir / "stderr";
  const int status = shell("'" + program + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' <'" +
                           input.string() + "'");
  return {status, out_to.empty() ? slurp(out) : "", slurp(err)};
}

}  // namespace vitrine::test
