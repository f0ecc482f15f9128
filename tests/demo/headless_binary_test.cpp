// The vitrine-headless executable itself: exit statuses and files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/test_files.hpp"

namespace {

namespace fs = std::filesystem;
using vitrine::test::Exited;
using vitrine::test::slurp;

// The arguments travel as one string, so callers put single quotes around paths. Input comes from
// /dev/null unless a test names another file, which keeps a run from waiting on the terminal.
Exited run_binary(const std::string& args, const fs::path& dir, const fs::path& input = "/dev/null") {
  return vitrine::test::run_program(VITRINE_HEADLESS_BINARY, args, dir, input);
}

// Covers the statuses a script would test for: 3 when the keys run out, 2 for a usage error and 0
// when the demo ends by itself.
TEST(HeadlessBinary, ExitStatusesAndFiles) {
  const fs::path dir = vitrine::test::scratch_dir("binary_statuses");
  std::ofstream(dir / "esc.keys") << "esc\n";
  std::ofstream(dir / "bad.keys") << "down sideways\n";

  // With no options there are no keys, so the demo stops at its first wait for one.
  const Exited starved = run_binary("", dir);
  EXPECT_EQ(starved.status, 3);
  EXPECT_NE(starved.out.find("ran out"), std::string::npos) << starved.out;

  const Exited unknown = run_binary("--frobnicate", dir);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos);
  // A usage error is a single line, with no help text after it.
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
  // A header and eight snapshots, numbered 0 to 7, which is why the exit row below begins with 7.
  EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 9);
  EXPECT_NE(index.find("\n7\texit\t"), std::string::npos);
  // One page is 25 rows of 80 cells at two bytes each, 4000 bytes, on the mda adapter too.
  EXPECT_EQ(fs::file_size(shots / "0000.bin"), 4000u);
  EXPECT_EQ(fs::file_size(shots / "0007.bin"), 4000u);
}

// Writes to /dev/full fail with "no space left", so status 1 shows that the program notices a
// failed write to standard output. With --keys /dev/null the keys run out as well, which alone
// would give 3, and the output error takes precedence.
TEST(HeadlessBinary, OutputThatCannotBeWrittenFails) {
  for (const char* args : {"--version", "--help", "--keys /dev/null"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(
        vitrine::test::shell(std::string("'") + VITRINE_HEADLESS_BINARY + "' " + args + " >/dev/full 2>/dev/null"), 1);
  }
}

// The binary's peak resident memory in kB, running on the keys in `keys`.
long peak_kb_with_keys(const fs::path& keys) {
  // Forks directly so that wait4 can report the usage of this one child, apart from other children
  // the tests have run.
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(keys.c_str(), O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    // The child leaves through _exit, so it neither runs the test program's exit handlers nor
    // flushes its copied buffers a second time. Status 126 means a file did not open, 127 that
    // exec failed.
    if (in < 0 || null < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(VITRINE_HEADLESS_BINARY, VITRINE_HEADLESS_BINARY, "--keys", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // Returns -1 when there is no child to measure. On Linux ru_maxrss is in kilobytes.
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;  // the keys ran out
  return usage.ru_maxrss;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro when the address sanitizer is on, while Clang answers through __has_feature.
// The two need separate branches because a compiler without __has_feature could not parse the
// call.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Compares two runs that differ tenfold in keys. If the keys were all kept in memory, the peak
// would grow with the length of the script.
TEST(HeadlessBinary, AMillionKeysTakeLittleMoreMemoryThanAHundredThousand) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's heap keeps what is freed";
  const fs::path dir = vitrine::test::scratch_dir("binary_memory");
  // Written a token at a time: a child starts with this process's memory.
  for (const int n : {100'000, 1'000'000}) {
    std::ofstream keys(dir / (std::to_string(n) + ".keys"));
    // Each line holds two keys, hence the step of 2: 100,000 keys take 50,000 lines. The stream
    // closes at the end of each pass of the outer loop, so the file is complete before a child
    // reads it.
    for (int i = 0; i < n; i += 2) keys << "down up\n";
  }
  const long small = peak_kb_with_keys(dir / "100000.keys");
  const long large = peak_kb_with_keys(dir / "1000000.keys");
  // Rejects the -1 of a failed fork or wait before the difference is taken.
  ASSERT_GT(small, 0);
  // A child's peak can be this process's size, which it starts as a copy
  // of; what the extra keys add is what counts (keeping them all took MBs).
  EXPECT_LT(large - small, 4 * 1024) << "100,000 keys: " << small << " kB, 1,000,000 keys: " << large << " kB";
}

TEST(HeadlessBinary, UnreadableStandardInputIsAUsageError) {
  const fs::path dir = vitrine::test::scratch_dir("binary_stdin");
  // The second dir is the standard input. A directory can be opened for reading but every read
  // fails, and that must give status 2 rather than pass for an empty script, which would give 3.
  const Exited o = run_binary("--keys -", dir, dir);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
  EXPECT_NE(o.err.find("cannot read the key script from standard input"), std::string::npos) << o.err;
}

}  // namespace
