// The vitrine-headless executable itself: exit statuses and files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Exited {
  int status;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Exited run_binary(const std::string& args, const fs::path& dir) {
  const fs::path out = dir / "stdout", err = dir / "stderr";
  const std::string cmd = std::string("'") + VITRINE_HEADLESS_BINARY + "' " + args + " >'" + out.string() + "' 2>'" +
                          err.string() + "' </dev/null";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

fs::path scratch() {
  const fs::path dir = fs::path(testing::TempDir()) / ("vitrine_headless_binary_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(HeadlessBinary, ExitStatusesAndFiles) {
  const fs::path dir = scratch();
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

}  // namespace
