// The vitrine-headless executable itself: exit statuses and files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_files.hpp"

namespace {

namespace fs = std::filesystem;
using vitrine::test::Exited;
using vitrine::test::slurp;

Exited run_binary(const std::string& args, const fs::path& dir, const fs::path& input = "/dev/null") {
  return vitrine::test::run_program(VITRINE_HEADLESS_BINARY, args, dir, input);
}

TEST(HeadlessBinary, ExitStatusesAndFiles) {
  const fs::path dir = vitrine::test::scratch_dir("binary_statuses");
  std::ofstream(dir / "esc.keys") << "esc\n";
  std::ofstream(dir / "bad.keys") << "down sideways\n";

  const Exited starved = run_binary("", dir);
  EXPECT_EQ(starved.status, 3);
  EXPECT_NE(starved.out.find("ran out"), std::string::npos) << starved.out;

  const Exited unknown = run_binary("--frobnicate", dir);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos);
  EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1);

  const Exited bad = run_binary("--keys '" + (dir / "bad.keys").string() + "'", dir);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("sideways"), std::string::npos);

  const fs::path shots = dir / "shots";
  const Exited ended = run_binary(
      "--adapter mda --keys '" + (dir / "esc.keys").string() + "' --snapshots '" + shots.string() + "'", dir);
  ASSERT_EQ(ended.status, 0) << ended.err;
  const std::string index = slurp(shots / "index.tsv");
  EXPECT_TRUE(index.starts_with("seq\treason\ttime_ms\tborder\tcursor_row\tcursor_col\tcolor\n"));
  EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 9);
  EXPECT_NE(index.find("\n7\texit\t"), std::string::npos);
  EXPECT_EQ(fs::file_size(shots / "0000.bin"), 4000u);
  EXPECT_EQ(fs::file_size(shots / "0007.bin"), 4000u);
}

TEST(HeadlessBinary, OutputThatCannotBeWrittenFails) {
  for (const char* args : {"--version", "--help", "--keys /dev/null"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(
        vitrine::test::shell(std::string("'") + VITRINE_HEADLESS_BINARY + "' " + args + " >/dev/full 2>/dev/null"), 1);
  }
}

bool exists_in(const fs::path& dir, const std::string& name) { return fs::exists(dir / name); }

// Every output's error in one form: what failed, the name cut the same
// way, why; and no partial file left behind.
TEST(HeadlessBinary, OutputErrorsNameTheFileAndTheReasonAndLeaveNoPartialFile) {
  const fs::path dir = vitrine::test::scratch_dir("binary_output_errors");
  std::ofstream(dir / "esc.keys") << "esc\n";
  std::ofstream(dir / "plain") << "a file, not a directory\n";
  const std::string font = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
  const std::string long_name = std::string(250, 'n');
  const std::string under_plain = (dir / "plain" / long_name).string();
  const std::string cut = "'" + under_plain.substr(0, 200) + "'...: ";
  struct Case {
    const char* name;
    std::string output;   // the option and its value
    int file_blocks;      // ulimit -f for the run, 0 for none
    std::string message;  // what the one line must hold
    std::string gone;     // a partial file that must not be left, in dir
  } cases[] = {
      {"a cast in a missing folder", "--cast '" + (dir / "none" / "x.cast").string() + "'", 0,
       "cannot write '" + (dir / "none" / "x.cast").string() + "': No such file or directory", ""},
      {"a cast on a full disk", "--cast /dev/full", 0, "cannot write '/dev/full': No space left on device", ""},
      {"a cast cut short", "--cast '" + (dir / "short.cast").string() + "'", 1,
       "cannot write '" + (dir / "short.cast").string() + "': File too large", "short.cast"},
      {"snapshots cut short", "--snapshots '" + (dir / "bins").string() + "'", 4,
       "cannot write '" + (dir / "bins" / "0000.bin").string() + "': File too large", "bins/0000.bin"},
      {"pictures cut short", "--png '" + (dir / "pngs").string() + "' --font " + font, 1,
       "cannot write '" + (dir / "pngs" / "0000.png").string() + "': File too large", "pngs/0000.png"},
      {"a long cast name", "--cast '" + under_plain + "'", 0, cut + "Not a directory", ""},
      {"a long snapshots name", "--snapshots '" + under_plain + "'", 0, cut + "Not a directory", ""},
      {"a long pictures name", "--png '" + under_plain + "' --font " + font, 0, cut + "Not a directory", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.output.find("--font") != std::string::npos && !fs::exists(font)) {
      std::cerr << "skipped: no console font " << font << " (Debian package console-setup-linux)\n";
      continue;
    }
    // A file size limit stands for a full disk: the write stops part way.
    const std::string limit =
        c.file_blocks ? "trap '' XFSZ; ulimit -f " + std::to_string(c.file_blocks) + "; exec " : "exec ";
    const int status = vitrine::test::shell("sh -c \"" + limit + "'" + VITRINE_HEADLESS_BINARY + "' --keys '" +
                                            (dir / "esc.keys").string() + "' " + c.output + "\" >/dev/null 2>'" +
                                            (dir / "err").string() + "' </dev/null");
    const std::string err = slurp(dir / "err");
    EXPECT_EQ(status, 1) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(err.starts_with("vitrine-headless: cannot ")) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    if (!c.gone.empty()) {
      EXPECT_FALSE(exists_in(dir, c.gone));
    }
  }
}

// A folder written again holds this run's files only: the pictures,
// pages and index of an earlier, longer run go; other files stay.
TEST(HeadlessBinary, AnOutputFolderHoldsOnlyThisRunsFiles) {
  const fs::path dir = vitrine::test::scratch_dir("binary_stale_outputs");
  std::ofstream(dir / "esc.keys") << "esc\n";
  const std::string font = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
  struct Case {
    const char* name;
    std::string option;
    const char* extension;
  } cases[] = {{"snapshots", "--snapshots", ".bin"}, {"pictures", "--png", ".png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.option == "--png" && !fs::exists(font)) {
      std::cerr << "skipped: no console font " << font << " (Debian package console-setup-linux)\n";
      continue;
    }
    const fs::path out = dir / c.name;
    fs::create_directories(out / "0100.png.d");
    for (const char* name : {"0008.bin", "0057.bin", "0058.png", "12345.png", "index.tsv"})
      std::ofstream(out / name) << "old";
    for (const char* name : {"notes.txt", "0008.bin.keep", "shot.png", "008.png"}) std::ofstream(out / name) << "mine";
    const std::string fonts = c.option == "--png" ? " --font " + font : "";
    const Exited ran =
        run_binary("--keys '" + (dir / "esc.keys").string() + "' " + c.option + " '" + out.string() + "'" + fonts, dir);
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(out)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"0008.bin.keep", "008.png", "0100.png.d", "notes.txt", "shot.png"};
    for (int seq = 0; seq < 8; ++seq) expected.push_back("000" + std::to_string(seq) + c.extension);
    if (c.option == "--snapshots") expected.push_back("index.tsv");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
  }
}

// The binary's peak resident memory in kB, running on the keys in `keys`.
long peak_kb_with_keys(const fs::path& keys) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(keys.c_str(), O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(VITRINE_HEADLESS_BINARY, VITRINE_HEADLESS_BINARY, "--keys", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;  // the keys ran out
  return usage.ru_maxrss;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST(HeadlessBinary, AMillionKeysTakeLittleMoreMemoryThanAHundredThousand) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's heap keeps what is freed";
  const fs::path dir = vitrine::test::scratch_dir("binary_memory");
  // Written a token at a time: a child starts with this process's memory.
  for (const int n : {100'000, 1'000'000}) {
    std::ofstream keys(dir / (std::to_string(n) + ".keys"));
    for (int i = 0; i < n; i += 2) keys << "down up\n";
  }
  const long small = peak_kb_with_keys(dir / "100000.keys");
  const long large = peak_kb_with_keys(dir / "1000000.keys");
  ASSERT_GT(small, 0);
  // A child's peak can be this process's size, which it starts as a copy
  // of; what the extra keys add is what counts (keeping them all took MBs).
  EXPECT_LT(large - small, 4 * 1024) << "100,000 keys: " << small << " kB, 1,000,000 keys: " << large << " kB";
}

// The binary reading `tokens` copies of `token` from a pipe written as it
// reads: its exit status and peak resident memory in kB.
struct PipedRun {
  int status = -1;
  long peak_kb = -1;
};
PipedRun run_on_a_pipe(const std::string& token, long tokens) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(fds[0], STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(fds[1]);
    execl(VITRINE_HEADLESS_BINARY, VITRINE_HEADLESS_BINARY, "--keys", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  std::string block;
  for (int i = 0; i < 4096; ++i) block += token;
  for (long left = tokens; left > 0 && pid > 0; left -= 4096) {
    const size_t bytes = static_cast<size_t>(std::min<long>(left, 4096)) * token.size();
    if (write(fds[1], block.data(), bytes) != static_cast<ssize_t>(bytes)) break;
  }
  close(fds[1]);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

// A script from a pipe plays as it comes: two million keys take no more
// memory than a hundred thousand (holding them took 6 MB).
TEST(HeadlessBinary, KeysFromAPipeTakeNoMemoryTheirNumberGrows) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's heap keeps what is freed";
  const PipedRun small = run_on_a_pipe("down\n", 100'000);
  const PipedRun large = run_on_a_pipe("down\n", 2'000'000);
  EXPECT_EQ(small.status, 3);
  EXPECT_EQ(large.status, 3);
  ASSERT_GT(small.peak_kb, 0);
  EXPECT_LT(large.peak_kb - small.peak_kb, 2 * 1024) << small.peak_kb << " kB, then " << large.peak_kb << " kB";
}

// The pipe stays open after Esc: the program must have played it as it
// came to end by itself.
TEST(HeadlessBinary, AKeyFromAPipeThatStaysOpenPlaysAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(fds[0], STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    close(fds[1]);
    execl(VITRINE_HEADLESS_BINARY, VITRINE_HEADLESS_BINARY, "--keys", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  ASSERT_EQ(write(fds[1], "esc\n", 4), 4);
  int status = 0;
  pid_t ended = 0;
  // A guard against a program that waits for the pipe's end, not a measure.
  for (int i = 0; i < 1200 && ended == 0; ++i) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) usleep(100'000);
  }
  close(fds[1]);
  if (ended == 0) waitpid(pid, &status, 0);
  EXPECT_NE(ended, 0) << "the program read on past Esc, to the pipe's end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(HeadlessBinary, UnreadableStandardInputIsAUsageError) {
  const fs::path dir = vitrine::test::scratch_dir("binary_stdin");
  const Exited o = run_binary("--keys -", dir, dir);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
  EXPECT_NE(o.err.find("cannot read the key script from standard input"), std::string::npos) << o.err;
}

}  // namespace
