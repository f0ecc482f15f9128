// The vitrine-demo executable's command line, with no terminal around it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_files.hpp"

namespace {

namespace fs = std::filesystem;
using vitrine::test::Exited;

// Runs the demo with `args` (already quoted for the shell), standard input
// from /dev/null and standard output to `out_to` (a file by default).
Exited run_demo(const std::string& args, const std::string& out_to = "") {
  const fs::path dir = vitrine::test::scratch_dir("demo_binary");
  Exited e = vitrine::test::run_program(VITRINE_DEMO, args, dir, "/dev/null", out_to);
  fs::remove_all(dir);
  return e;
}

using vitrine::test::line_count;

TEST(DemoBinary, HelpAndVersionNeedNoTerminal) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const Exited help = run_demo(option);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("Plays the Vitrine demonstration")) << help.out;
    for (const char* says : {"Usage: vitrine-demo [OPTIONS]", "-h,--help", "--adapter NAME", "--phosphor NAME",
                             "--graphics HOW", "--mouse", "--version", "VITRINE_COLOR"}) {
      EXPECT_NE(help.out.find(says), std::string::npos) << says << " in " << help.out;
    }
    EXPECT_EQ(help.err, "");
  }
  const Exited version = run_demo("--version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_TRUE(version.out.starts_with("vitrine-demo 0.")) << version.out;
  EXPECT_EQ(line_count(version.out), 1u);
  EXPECT_EQ(version.err, "");
}

TEST(DemoBinary, BadArgumentsAndAMissingTerminalAreOneLineEach) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"", 2, "vitrine-demo: standard input and output must be a terminal"},
      {"--frobnicate", 2, "vitrine-demo: unknown option '--frobnicate' (usage: vitrine-demo"},
      {"--help=yes", 2, "unknown option '--help=yes'"},
      {"menu", 2, "vitrine-demo: unexpected argument 'menu'"},
      {"--graphics pixels", 2, "vitrine-demo: unknown graphics 'pixels', not auto, sixel, kitty or off (usage:"},
      {"--graphics sixel", 2, "vitrine-demo: standard input and output must be a terminal"},
      // What the user typed comes back with no control code in it.
      {"$(printf '\\033]0;x\\007\\033[2J')", 2, "unexpected argument '\\x1b]0;x\\x07\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Exited e = run_demo(c.args);
    EXPECT_EQ(e.status, c.status);
    EXPECT_NE(e.err.find(c.says), std::string::npos) << e.err;
    EXPECT_EQ(line_count(e.err), 1u) << e.err;
    EXPECT_EQ(e.out, "");
  }
}

TEST(DemoBinary, HelpThatCannotBeWrittenFails) {
  EXPECT_EQ(run_demo("--help", "/dev/full").status, 1);
  EXPECT_EQ(run_demo("--version", "/dev/full").status, 1);
}

}  // namespace
