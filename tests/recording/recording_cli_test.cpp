// The recording options of vitrine-headless, run in the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/recording/cast_player.hpp"
#include "tests/recording/png_reader.hpp"
#include "tests/recording/test_fonts.hpp"
#include "tests/test_files.hpp"
#include "tools/headless_cli.hpp"
#include "vitrine/record/font_file.hpp"

namespace vitrine::recording_test {
namespace {

using namespace headless;
using namespace record;
namespace fs = std::filesystem;
using test::slurp;

// What one run returned and wrote to its two output streams.
struct Outcome {
  int status;
  std::string out, err;
};

// The views point into args, which is taken by value and so outlives the call. The input stream is
// empty, so a run that reads it meets its end at once.
Outcome run_cli(std::vector<std::string> args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  std::istringstream in;
  std::ostringstream out, err;
  const int status = headless_main(views, in, out, err);
  return {status, out.str(), err.str()};
}

// Returns the path so that a call can stand where the path is wanted. The stream is a temporary,
// closed at the end of its statement, so the bytes are in the file before the caller uses it.
fs::path write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Counts newline characters, so a last line without one does not count. A result of 1 for an error
// text therefore means exactly one finished line.
size_t lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST(RecordingOptions, ParseTheirValues) {
  // Both spellings of a value, as the next argument and after an equals sign. --font may be
  // repeated and keeps the order given.
  const std::vector<std::string_view> args{"--cast", "run.cast", "--png=pics", "--font", "f.psf", "--font=g.psf"};
  const CommandLine cl = parse_command_line(args);
  EXPECT_EQ(cl.cast, "run.cast");
  EXPECT_EQ(cl.png, "pics");
  EXPECT_EQ(cl.fonts, (std::vector<std::string>{"f.psf", "g.psf"}));
}

TEST(RecordingOptions, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string names;
  };
  // An empty value is refused like a missing one, and --cast, unlike --font, may be given once.
  const std::vector<Case> cases{
      {{"--font", "f.psf"}, "--font needs --png"},
      {{"--png", ""}, "--png"},
      {{"--cast="}, "--cast"},
      {{"--png", "a", "--font="}, "--font"},
      {{"--cast", "a", "--cast", "b"}, "--cast"},
      {{"--png"}, "--png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    const Outcome o = run_cli(c.args);
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(lines(o.err), 1u);
    EXPECT_NE(o.err.find(c.names), std::string::npos) << o.err;
  }
}

TEST(RecordingOptions, ProblemsWithFilesExitOneWithOneLine) {
  const fs::path dir = test::scratch_dir("rec_cli_problems");
  const fs::path junk = dir / "junk.psf";
  std::ofstream(junk) << "junk";
  // A valid font, so that the case with the file in place of a directory can fail on nothing but
  // the directory.
  write_file(dir / "font.psf", psf1_bytes(marker_glyphs()));
  std::ofstream(dir / "plain") << "a file";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string names;
  };
  const std::vector<Case> cases{
      {"missing font", {"--png", (dir / "p1").string(), "--font", (dir / "none.psf.gz").string()}, "none.psf.gz"},
      {"not a font", {"--png", (dir / "p2").string(), "--font", junk.string()}, "junk.psf"},
      {"picture directory is a file",
       {"--png", (dir / "plain").string(), "--font", (dir / "font.psf").string()},
       "plain"},
      {"cast in a missing directory", {"--cast", (dir / "no" / "run.cast").string()}, "run.cast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    // Put in front of each case's own options; the keys themselves come from run_cli's empty
    // input.
    args.insert(args.begin(), {"--keys", "-"});
    const Outcome o = run_cli(args);
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(lines(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find(c.names), std::string::npos) << o.err;
  }
}

TEST(ConsoleFont, NoneFoundSaysWhatToInstallAndWhichOption) {
  const std::vector<fs::path> nowhere{"/nonexistent/Uni2-VGA16.psf.gz"};
  try {
    // The single candidate path does not exist, so the result does not depend on the fonts
    // installed on this machine.
    find_console_fonts({}, nowhere);
    // Reached when nothing was thrown, which would otherwise let the test pass without looking at
    // a message.
    ADD_FAILURE() << "found a font";
  } catch (const FontError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.find('\n'), std::string::npos);
    for (const char* part : {"/nonexistent/Uni2-VGA16.psf.gz", "console-setup-linux", "--font FILE"}) {
      EXPECT_NE(what.find(part), std::string::npos) << what;
    }
  }
}

TEST(RecordingOptions, OnePicturePerSnapshotInTheScreensColours) {
  // A font of our own making, so that this runs without the system's.
  const fs::path dir = test::scratch_dir("rec_cli_pictures");
  const fs::path font = write_file(dir / "marker.psf", psf1_bytes(marker_glyphs()));
  write_file(dir / "esc.keys", {'e', 's', 'c', '\n'});
  const Outcome o =
      run_cli({"--keys", (dir / "esc.keys").string(), "--png", (dir / "png").string(), "--font", font.string(),
               "--snapshots", (dir / "shots").string(), "--cast", (dir / "run.cast").string()});
  ASSERT_EQ(o.status, kExitEnded) << o.err;
  size_t pngs = 0;
  // The comparison adds 1 for a picture and 0 for other files.
  for (const auto& entry : fs::directory_iterator(dir / "png")) pngs += entry.path().extension() == ".png";
  // The index has one line more than there are snapshots, hence the 1 taken off.
  EXPECT_EQ(pngs, lines(slurp(dir / "shots" / "index.tsv")) - 1);

  // Snapshot 5 is the main menu: grey screen, blue window, grey bar on
  // its first item, border 7. The marker font draws none of these
  // characters, so each cell shows its background.
  const DecodedPng png = read_png(dir / "png" / "0005.png");
  // 80 cells of 9 dots are 720, and 16 of margin on both sides make 752; 25 rows of 16 lines and
  // the same margin make 432.
  ASSERT_EQ(png.width, 752);
  ASSERT_EQ(png.height, 432);
  struct Case {
    const char* what;
    int row, col;
    Rgb colour;
  };
  const Rgb grey{0xAA, 0xAA, 0xAA}, blue{0x00, 0x00, 0xAA};
  for (const Case c : {Case{"screen", 1, 1, grey}, Case{"screen", 25, 80, grey}, Case{"window", 7, 21, blue},
                       Case{"frame", 5, 20, blue}, Case{"bar", 6, 30, grey}}) {
    SCOPED_TRACE(c.what);
    // Samples near the middle of the cell, away from its neighbours. For the window at row 7,
    // column 21 that is x = 16 + 180 + 4 = 200 and y = 16 + 96 + 8 = 120.
    EXPECT_EQ(png.at(16 + (c.col - 1) * 9 + 4, 16 + (c.row - 1) * 16 + 8), c.colour);
  }
  EXPECT_EQ(png.at(0, 0), grey);  // border 7

  // Written by the same run as the pictures, which shows that the outputs can be asked for
  // together.
  const Cast cast = read_cast(slurp(dir / "run.cast"));
  EXPECT_FALSE(cast.events.empty());
}

}  // namespace
}  // namespace vitrine::recording_test
