// vitrine-headless run as a process: its recording accepted by asciinema,
// its pictures drawn in the system's console font.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

#include "tests/support/animation_reader.hpp"
#include "tests/support/cast_player.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/test_fonts.hpp"
#include "tests/support/test_files.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine::recording_test {
namespace {

namespace fs = std::filesystem;
using test::shell;
using test::slurp;

bool have(const char* program) { return shell(std::string("command -v ") + program + " >/dev/null 2>&1") == 0; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// One run of the tool for all the tests here: Esc at the main menu.
class RecordingBinary : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(test::scratch_dir("recording_binary"));
    std::ofstream(*dir_ / "esc.keys") << "esc\n";
    std::string cmd = quoted(VITRINE_HEADLESS_BINARY) + " --keys " + quoted(*dir_ / "esc.keys") + " --cast " +
                      quoted(*dir_ / "run.cast") + " --snapshots " + quoted(*dir_ / "shots");
    if (!system_fonts().empty()) cmd += " --png " + quoted(*dir_ / "png");
    status_ = shell(cmd + " >" + quoted(*dir_ / "out") + " 2>" + quoted(*dir_ / "err") + " </dev/null");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static const fs::path& dir() { return *dir_; }
  static int status() { return status_; }

 private:
  static fs::path* dir_;
  static int status_;
};

fs::path* RecordingBinary::dir_ = nullptr;
int RecordingBinary::status_ = -1;

TEST_F(RecordingBinary, AsciinemaPlaysTheRecordingAsWritten) {
  ASSERT_EQ(status(), 0) << slurp(dir() / "err");
  if (!have("asciinema")) GTEST_SKIP() << "asciinema is not installed (Debian package asciinema)";
  if (!have("script")) GTEST_SKIP() << "script is not installed (Debian package bsdutils)";
  // asciinema cat wants a terminal; script gives it one.
  const fs::path out = dir() / "played";
  const int played = shell("script -qec \"asciinema cat " + quoted(dir() / "run.cast") + "\" /dev/null </dev/null >" +
                           quoted(out) + " 2>&1");
  ASSERT_EQ(played, 0) << slurp(out).substr(0, 2000);
  std::string expected;
  for (const CastEvent& e : read_cast(slurp(dir() / "run.cast")).events) expected += e.data;
  EXPECT_EQ(slurp(out), expected);
}

TEST_F(RecordingBinary, PicturesInTheSystemFont) {
  ASSERT_EQ(status(), 0) << slurp(dir() / "err");
  if (system_fonts().empty()) GTEST_SKIP() << "no console font installed (Debian package console-setup-linux)";
  const DecodedPng png = read_png(dir() / "png" / "0005.png");  // the main menu
  ASSERT_EQ(png.width, 752);                                    // 80 cells of 9 dots and the margin
  ASSERT_EQ(png.height, 432);
  const Rgb white{0xFF, 0xFF, 0xFF}, blue{0x00, 0x00, 0xAA}, black{0x00, 0x00, 0x00}, grey{0xAA, 0xAA, 0xAA};
  // The pixels of a cell, counted by colour.
  const auto count = [&png](int row, int col, Rgb colour) {
    int n = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 9; ++x) n += png.at(16 + (col - 1) * 9 + x, 16 + (row - 1) * 16 + y) == colour;
    }
    return n;
  };
  struct Case {
    const char* what;
    int row, col;
    Rgb fore, back;
  };
  for (const Case c : {Case{"frame corner", 5, 20, white, blue}, Case{"title bracket", 5, 29, white, blue},
                       Case{"item letter", 7, 39, white, blue}, Case{"bar letter", 6, 40, black, grey}}) {
    SCOPED_TRACE(c.what);
    const int fore = count(c.row, c.col, c.fore), back = count(c.row, c.col, c.back);
    EXPECT_GT(fore, 4);
    EXPECT_GT(back, 4);
    EXPECT_EQ(fore + back, 144);
  }
  // The double line of the frame's top edge runs through the whole cell,
  // its ninth column too.
  EXPECT_EQ(count(5, 25, white), 18);
}

// The main menu (snapshot 5) on each adapter, in its own picture: its
// size and cell, its colours, the ninth column of 9-dot cells.
TEST_F(RecordingBinary, TheMainMenuOnEachAdapterInItsOwnPicture) {
  ASSERT_EQ(status(), 0) << slurp(dir() / "err");
  if (system_fonts().empty()) GTEST_SKIP() << "no console font installed (Debian package console-setup-linux)";
  const Rgb white{0xFF, 0xFF, 0xFF}, blue{0x00, 0x00, 0xAA}, black{}, grey{0xAA, 0xAA, 0xAA};
  const Look mda = Look::of(kMda);
  const Rgb normal = mda.rgb(7), bright = mda.rgb(15);
  struct Case {
    const char* adapter;
    int width, height;      // of the picture, margin included
    int cell_width, lines;  // a cell's pixels
    int repeat;             // pixel rows of a font line
    Rgb border;
    Rgb frame, window;  // the menu's frame on its background
    Rgb bar_letter, bar;
  };
  for (const Case c : {Case{"cga", 672, 432, 8, 16, 2, grey, white, blue, black, grey},
                       Case{"ega", 672, 382, 8, 14, 1, grey, white, blue, black, grey},
                       Case{"vga", 752, 432, 9, 16, 1, grey, white, blue, black, grey},
                       Case{"mda", 752, 382, 9, 14, 1, black, bright, black, black, normal}}) {
    SCOPED_TRACE(c.adapter);
    const fs::path out = dir() / c.adapter;
    ASSERT_EQ(shell(quoted(VITRINE_HEADLESS_BINARY) + " --adapter " + c.adapter + " --keys " +
                    quoted(dir() / "esc.keys") + " --png " + quoted(out) + " >/dev/null 2>&1 </dev/null"),
              0);
    const DecodedPng png = read_png(out / "0005.png");
    ASSERT_EQ(png.width, c.width);
    ASSERT_EQ(png.height, c.height);
    EXPECT_EQ(png.at(0, 0), c.border);
    // The pixels of a cell (1-based) in a column of it, or all of them,
    // counted by colour.
    const auto count = [&](int row, int col, Rgb colour, int column = -1) {
      int n = 0;
      for (int y = 0; y < c.lines; ++y) {
        for (int x = 0; x < c.cell_width; ++x) {
          if (column < 0 || x == column) {
            n += png.at(16 + (col - 1) * c.cell_width + x, 16 + (row - 1) * c.lines + y) == colour;
          }
        }
      }
      return n;
    };
    const int area = c.cell_width * c.lines;
    for (const auto& [row, col, fore, back] :
         {std::tuple{5, 20, c.frame, c.window}, std::tuple{6, 33, c.bar_letter, c.bar},
          std::tuple{7, 39, c.frame, c.window}}) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
      EXPECT_GT(count(row, col, fore), 4);
      EXPECT_GT(count(row, col, back), 4);
      EXPECT_EQ(count(row, col, fore) + count(row, col, back), area);
    }
    // The frame's double top line runs through the last column of its cell;
    // a letter's ninth column is background.
    EXPECT_EQ(count(5, 25, c.frame, c.cell_width - 1), 2 * c.repeat);
    if (c.cell_width == 9) {
      EXPECT_EQ(count(7, 39, c.window, 8), c.lines);
    }
  }
  // The monochrome display does not display the shadow's black on black.
  EXPECT_EQ(read_png(dir() / "mda" / "0005.png").at(16 + 29 * 9 + 4, 16 + 11 * 14 + 7), black);
}

// The run as moving pictures on each adapter: the picture's size, and a
// last frame that is the PNG renderer's closing screen, lasting to the end.
TEST_F(RecordingBinary, MovingPicturesOnEachAdapter) {
  ASSERT_EQ(status(), 0) << slurp(dir() / "err");
  if (system_fonts().empty()) GTEST_SKIP() << "no console font installed (Debian package console-setup-linux)";
  for (const char* adapter : {"cga", "ega", "vga", "mda"}) {
    const fs::path out = dir() / (std::string("moving-") + adapter);
    fs::create_directories(out);
    ASSERT_EQ(
        shell(quoted(VITRINE_HEADLESS_BINARY) + " --adapter " + adapter + " --keys " + quoted(dir() / "esc.keys") +
              " --png " + quoted(out / "png") + " --snapshots " + quoted(out / "png") + " --gif " +
              quoted(out / "run.gif") + " --webp " + quoted(out / "run.webp") + " >/dev/null 2>&1 </dev/null"),
        0);
    // The exit snapshot, last in the index.
    std::istringstream index(slurp(out / "png" / "index.tsv"));
    std::string line, last;
    while (std::getline(index, line)) last = line;
    const int seq = std::stoi(last);
    const int64_t end_ms = std::stoll(last.substr(last.find('\t', last.find('\t') + 1) + 1));
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", seq);
    const DecodedPng closing = read_png(out / "png" / name);
    for (const char* format : {"gif", "webp"}) {
      SCOPED_TRACE(std::string(adapter) + " " + format);
      const auto read = std::string(format) == "gif" ? read_gif : read_webp;
      DecodedFrame final_frame;
      std::vector<uint8_t> final_pixels;
      const int frames = read(out / (std::string("run.") + format), [&](const DecodedFrame& f) {
        final_frame = f;
        final_pixels.assign(f.pixels.begin(), f.pixels.end());
      });
      EXPECT_GT(frames, 100);
      ASSERT_EQ(final_frame.width, closing.width);
      ASSERT_EQ(final_frame.height, closing.height);
      final_frame.pixels = final_pixels;
      int differ = 0;
      for (int i = 0; i < closing.width * closing.height; ++i) {
        differ += final_frame.rgb_at(static_cast<size_t>(i)) != closing.at(i % closing.width, i / closing.width);
      }
      EXPECT_EQ(differ, 0);
      // To the end of the run, and at least the shortest delay (a GIF's is
      // 2 hundredths), within the format's unit.
      const bool gif = std::string(format) == "gif";
      const int64_t shortest = gif ? 20 : 1, unit = gif ? 10 : 1;
      EXPECT_NEAR(static_cast<double>(final_frame.start_ms + final_frame.duration_ms),
                  static_cast<double>(std::max(end_ms, final_frame.start_ms + shortest)), static_cast<double>(unit));
    }
  }
}

}  // namespace
}  // namespace vitrine::recording_test
