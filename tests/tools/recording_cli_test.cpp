// The recording options of vitrine-headless, run in the process.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include "tests/support/cast_player.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_fonts.hpp"
#include "tools/headless_cli.hpp"
#include "vitrine/font/font_file.hpp"

namespace vitrine::recording_test {
namespace {

using namespace headless;
namespace fs = std::filesystem;
using test::slurp;

// Both streams are kept as whole text, so a test can count the lines of an error as well as search
// it.
struct Outcome {
  int status;
  std::string out, err;
};

// Calls the tool's entry point directly, with string streams in place of the real ones. The views
// point into args, which is held by value and so outlives the call. The input stream is empty, so
// a run that reads it meets its end at once.
Outcome run_cli(std::vector<std::string> args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  std::istringstream in;
  std::ostringstream out, err;
  const int status = headless_main(views, in, out, err);
  return {status, out.str(), err.str()};
}

fs::path write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is handed to a run.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

using test::line_count;

TEST(RecordingOptions, ParseTheirValues) {
  // Both spellings are mixed on purpose: a value as the next argument and a value after "=". A
  // second --font adds to the list in order, whereas a second --cast is an error in UsageErrors.
  const std::vector<std::string_view> args{"--cast", "run.cast", "--png=pics", "--font", "f.psf", "--font=g.psf"};
  const CommandLine cl = parse_command_line(args);
  EXPECT_EQ(cl.cast, "run.cast");
  EXPECT_EQ(cl.png, "pics");
  EXPECT_EQ(cl.fonts, (std::vector<std::string>{"f.psf", "g.psf"}));
}

TEST(RecordingOptions, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    // Text that the one error line must contain, not the whole message.
    std::string names;
  };
  // The cases cover a missing value, an empty one in either spelling, a repeated option, and an
  // option without the one it depends on. For --key-delay they add a negative number, a word, a
  // value over the limit, "nan", and a number with a unit behind it.
  const std::vector<Case> cases{
      {{"--font", "f.psf"}, "--font needs --png"},
      {{"--png", ""}, "--png"},
      {{"--cast="}, "--cast"},
      {{"--png", "a", "--font="}, "--font"},
      {{"--cast", "a", "--cast", "b"}, "--cast"},
      {{"--png"}, "--png"},
      {{"--gif="}, "--gif"},
      {{"--webp", ""}, "--webp"},
      {{"--no-cursor"}, "--no-cursor needs --png, --gif or --webp"},
      {{"--key-delay", "-1"}, "--key-delay"},
      {{"--key-delay", "soon"}, "'soon'"},
      {{"--key-delay=3601"}, "--key-delay"},
      {{"--key-delay", "nan"}, "--key-delay"},
      {{"--key-delay", "0.5s"}, "--key-delay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    const Outcome o = run_cli(c.args);
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_EQ(line_count(o.err), 1u);
    EXPECT_NE(o.err.find(c.names), std::string::npos) << o.err;
  }
}

TEST(RecordingOptions, ProblemsWithFilesExitOneWithOneLine) {
  const fs::path dir = test::scratch_dir("rec_cli_problems");
  const fs::path junk = dir / "junk.psf";
  std::ofstream(junk) << "junk";
  write_file(dir / "font.psf", psf1_bytes(marker_glyphs()));
  std::ofstream(dir / "plain") << "a file";
  // 4 MiB of zeros in 4 kB of gzip: read no further than a font can be.
  const fs::path bomb = dir / "bomb.psf.gz";
  // 64 writes of 65,536 bytes make 4,194,304, four times the 1 MiB that the expected message names
  // as the limit.
  gzFile gz = gzopen(bomb.c_str(), "wb9");
  const std::string zeros(1 << 16, '\0');
  for (int i = 0; i < 64; ++i) gzwrite(gz, zeros.data(), static_cast<unsigned>(zeros.size()));
  // Closing writes out the last compressed data and the gzip trailer. Without it the file would be
  // cut short and could fail for another reason than its size.
  gzclose(gz);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string names;
  };
  // /dev/zero has no end, so a reader that looked for one before checking the size would never
  // return. The font cases name separate picture directories, and the case with a file in the
  // directory's place gets a valid font, so that only the directory can be at fault.
  const std::vector<Case> cases{
      {"missing font", {"--png", (dir / "p1").string(), "--font", (dir / "none.psf.gz").string()}, "none.psf.gz"},
      {"not a font", {"--png", (dir / "p2").string(), "--font", junk.string()}, "junk.psf"},
      {"an endless font",
       {"--png", (dir / "p3").string(), "--font", "/dev/zero"},
       "font '/dev/zero' is larger than 1 MiB: not a console font"},
      {"a font that inflates without end",
       {"--png", (dir / "p4").string(), "--font", bomb.string()},
       "font '" + bomb.string() + "' is larger than 1 MiB"},
      {"picture directory is a file",
       {"--png", (dir / "plain").string(), "--font", (dir / "font.psf").string()},
       "plain"},
      {"cast in a missing directory", {"--cast", (dir / "no" / "run.cast").string()}, "run.cast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--keys", "-"});
    const Outcome o = run_cli(args);
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find(c.names), std::string::npos) << o.err;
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
  // The comparison yields 0 or 1, so only the .png entries are counted.
  for (const auto& entry : fs::directory_iterator(dir / "png")) pngs += entry.path().extension() == ".png";
  // The index has one line that stands for no picture, hence the minus one.
  EXPECT_EQ(pngs, line_count(slurp(dir / "shots" / "index.tsv")) - 1);

  // Snapshot 5 is the main menu: grey screen, blue window, grey bar on
  // its first item, border 7. The marker font draws none of these
  // characters, so each cell shows its background.
  const DecodedPng png = read_png(dir / "png" / "0005.png");
  // 80 columns of 9 pixels and a 16-pixel border on both sides: 720 + 32 = 752. 25 rows of 16
  // pixels and the same border: 400 + 32 = 432.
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
    // Samples near the middle of the cell, past the border. For the bar at row 6, column 30 that
    // is x = 16 + 29 * 9 + 4 = 281 and y = 16 + 5 * 16 + 8 = 104.
    EXPECT_EQ(png.at(16 + (c.col - 1) * 9 + 4, 16 + (c.row - 1) * 16 + 8), c.colour);
  }
  EXPECT_EQ(png.at(0, 0), grey);  // border 7

  const Cast cast = read_cast(slurp(dir / "run.cast"));
  EXPECT_FALSE(cast.events.empty());
}

// The exit snapshot's time and that of the snapshot at the key wait, in ms.
std::pair<int64_t, int64_t> key_and_end_ms(const fs::path& index) {
  std::istringstream lines(slurp(index));
  std::string line;
  // -1 stays in place when no line has the reason, and a later line with the same reason replaces
  // an earlier one.
  int64_t key = -1, end = -1;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string seq, reason, ms;
    std::getline(fields, seq, '\t');
    std::getline(fields, reason, '\t');
    std::getline(fields, ms, '\t');
    // The time is converted only on lines with a wanted reason, so text in the third field of
    // other lines cannot make stoll throw.
    if (reason == "key") key = std::stoll(ms);
    if (reason == "exit") end = std::stoll(ms);
  }
  return {key, end};
}

TEST(KeyDelay, EachKeyComesThatLongAfterItsWaitBegan) {
  const fs::path dir = test::scratch_dir("rec_cli_key_delay");
  const fs::path font = write_file(dir / "marker.psf", psf1_bytes(marker_glyphs()));
  std::ofstream(dir / "esc.keys") << "esc\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int64_t delay_ms;
  };
  // The first case must stay the one without a delay, since the others are measured against it.
  // The last shows that an explicit 0 wins over the 800 ms a moving picture gets by itself.
  const std::vector<Case> cases{
      {"none by default", {}, 0},
      {"given", {"--key-delay", "0.5"}, 500},
      {"a moving picture's default", {"--gif", (dir / "a.gif").string(), "--font", font.string()}, 800},
      {"given for a moving picture",
       {"--webp", (dir / "a.webp").string(), "--font", font.string(), "--key-delay=0"},
       0},
  };
  int64_t key_ms = -1, end_ms = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--keys", (dir / "esc.keys").string(), "--snapshots", (dir / "shots").string(),
                                  "--cast", (dir / "run.cast").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The folder is shared by the cases, so it is emptied to make sure that the index read below
    // comes from this run.
    fs::remove_all(dir / "shots");
    const Outcome o = run_cli(args);
    ASSERT_EQ(o.status, kExitEnded) << o.err;
    const auto [key, end] = key_and_end_ms(dir / "shots" / "index.tsv");
    // Only the first pass finds key_ms negative and stores its times as the baseline. If that run
    // ended at 1000 ms, the 500 ms case would have to end between 1445 and 1555. The script holds
    // a single key, so the delay counts once.
    if (key_ms < 0) std::tie(key_ms, end_ms) = std::tie(key, end);
    // The wait begins as before; what follows it comes later by the delay,
    // give or take the BIOS tick (55 ms) its pauses count from.
    EXPECT_EQ(key, key_ms);
    EXPECT_NEAR(end - end_ms, c.delay_ms, 55);
    const Cast cast = read_cast(slurp(dir / "run.cast"));
    ASSERT_FALSE(cast.events.empty());
    // Event times in the cast are in seconds, the index is in milliseconds. The last event has to
    // fall on the exit snapshot, so the delay reaches both records.
    EXPECT_NEAR(cast.events.back().time * 1000, static_cast<double>(end), 1.0);
  }
}

// Each moving picture that cannot be written whole: exit 1, one line that
// names it, and no file left behind.
class AnimationFileProblems : public testing::Test {
 protected:
  // The font is the only file the fixture puts in dir_, which the count of one in
  // UnwritableAndDevFull relies on.
  void SetUp() override {
    dir_ = test::scratch_dir("rec_cli_animation_problems");
    font_ = write_file(dir_ / "marker.psf", psf1_bytes(marker_glyphs()));
  }
  // Checks the message from "cannot write" through the reason, so the path must appear exactly as
  // it was given. The trace names option and file, because the callers loop over both.
  void expect_failure(const std::string& option, const fs::path& file, const std::string& why) {
    SCOPED_TRACE(option + " " + file.string());
    const Outcome o = run_cli({"--keys", "-", option, file.string(), "--font", font_.string()});
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    EXPECT_NE(o.err.find("cannot write '" + file.string() + "': " + why), std::string::npos) << o.err;
  }
  fs::path dir_, font_;
};

TEST_F(AnimationFileProblems, UnwritableAndDevFull) {
  for (const char* option : {"--gif", "--webp"}) {
    expect_failure(option, dir_ / "none" / "run", "No such file or directory");
    expect_failure(option, dir_, "it is a directory");
    // /dev/full can be opened but refuses every write, so this failure comes after the file is
    // open, unlike the two above.
    expect_failure(option, "/dev/full", "No space left on device");
  }
  // Removing the unfinished output must not remove a device node, which a run as root would be
  // able to do.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "only the font is left";
}

TEST_F(AnimationFileProblems, AFullDiskAndAReadOnlyOne) {
  const fs::path small = dir_ / "small", read_only = dir_ / "read-only";
  fs::create_directories(small);
  fs::create_directories(read_only);
  // A real full disk needs a mount, so without the rights for it the whole test is skipped. A
  // read-only mount that fails on its own drops just that check.
  if (test::shell("mount -t tmpfs -o size=8k tmpfs '" + small.string() + "' 2>/dev/null") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  }
  const bool ro = test::shell("mount -t tmpfs -o ro tmpfs '" + read_only.string() + "' 2>/dev/null") == 0;
  for (const char* option : {"--gif", "--webp"}) {
    expect_failure(option, small / "run", "No space left on device");
    // The unfinished file has to be gone, which also gives the next option the same empty disk.
    EXPECT_TRUE(fs::is_empty(small)) << option;
    if (ro) expect_failure(option, read_only / "run", "Read-only file system");
  }
  // The checks above are EXPECTs, which do not return from the test, so a failed one still gets as
  // far as unmounting.
  test::shell("umount '" + small.string() + "'");
  if (ro) test::shell("umount '" + read_only.string() + "'");
}

// A folder output that fails part way takes this run's files with it: the
// pages, the pictures and the index go, what else the folder held stays.
TEST(FolderOutputs, AFailedRunLeavesNoneOfItsFilesInTheFolder) {
  const fs::path dir = test::scratch_dir("rec_cli_folder_problems");
  const fs::path font = write_file(dir / "marker.psf", psf1_bytes(marker_glyphs()));
  const struct {
    const char* name;
    const char* option;
    bool full_disk;     // else the third file's name is a folder already
    const char* third;  // that file; on a full disk, whichever fills it
    std::string why;
  } cases[] = {
      {"pages, a folder in the way", "--snapshots", false, "0002.bin", "Is a directory"},
      {"pictures, a folder in the way", "--png", false, "0002.png", "Is a directory"},
      {"pages on a full disk", "--snapshots", true, "", "No space left on device"},
      {"pictures on a full disk", "--png", true, "", "No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir / c.name;
    fs::create_directories(out);
    // The mount hides what the folder held, so notes.txt is written only afterwards and lies on
    // the small disk itself.
    if (c.full_disk && test::shell("mount -t tmpfs -o size=12k tmpfs '" + out.string() + "' 2>/dev/null") != 0) {
      std::cerr << "skipped: cannot mount a small tmpfs here (needs root)\n";
      // Goes on to the next case, where GTEST_SKIP would return and lose the remaining ones.
      continue;
    }
    std::ofstream(out / "notes.txt") << "mine";
    // A folder under the third file's name makes opening that file fail once earlier files are
    // written, so there is something to take back.
    if (!c.full_disk) fs::create_directories(out / c.third);
    std::vector<std::string> args = {"--keys", "-", c.option, out.string()};
    if (c.option == std::string("--png")) args.insert(args.end(), {"--font", font.string()});
    const Outcome o = run_cli(args);
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(line_count(o.err), 1u) << o.err;
    // The searched text has no closing quote. On a full disk third is empty, the path then ends in
    // a slash, and any file in the folder matches.
    EXPECT_NE(o.err.find("cannot write '" + (out / c.third).string()), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.why), std::string::npos) << o.err;
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(out)) left.push_back(e.path().filename().string());
    // Directory iteration has no fixed order. The expected list is sorted too, as "0002..." comes
    // before "notes.txt".
    std::sort(left.begin(), left.end());
    std::vector<std::string> kept = {"notes.txt"};
    if (!c.full_disk) kept.insert(kept.begin(), c.third);
    EXPECT_EQ(left, kept);
    if (c.full_disk) test::shell("umount '" + out.string() + "'");
  }
}

}  // namespace
}  // namespace vitrine::recording_test
