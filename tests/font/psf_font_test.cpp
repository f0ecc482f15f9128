// Console fonts: both PSF versions, their Unicode tables, bad files, and
// the system font the pictures are drawn with.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/test_fonts.hpp"
#include "tests/support/test_files.hpp"
#include "vitrine/display/cp437.hpp"
#include "vitrine/picture/screen_picture.hpp"
#include "vitrine/font/font_file.hpp"

namespace vitrine::recording_test {
namespace {

using font::FontError;
using font::PsfFont;
namespace fs = std::filesystem;

// Glyph numbers follow the list order: 0 is a blank space, 1 is e and 2 is the double line. Each
// drawn glyph has a single non-empty row, so a test can tell from one row and its bits which glyph
// a lookup returned.
std::vector<TestGlyph> table_glyphs() {
  TestGlyph e{{U'e', U'\u0435'}, {{U'e', U'\u0301'}}, {}};  // Latin and Cyrillic e, then e + acute
  e.rows[3] = 0x3C;
  TestGlyph box{{U'\u2550'}, {}, {}};
  box.rows[7] = 0xFF;
  return {TestGlyph{{U' '}, {}, {}}, e, box};
}

class BothVersions : public testing::TestWithParam<const char*> {
 protected:
  // Both formats are built from the same glyphs, so one set of expectations serves both. The
  // parameter is compared as a string, and a value other than "psf1" selects PSF2.
  std::vector<uint8_t> bytes() const {
    return std::string(GetParam()) == "psf1" ? psf1_bytes(table_glyphs()) : psf2_bytes(table_glyphs());
  }
};

TEST_P(BothVersions, FindsGlyphsThroughTheUnicodeTable) {
  const PsfFont font = PsfFont::parse(bytes());
  EXPECT_EQ(font.width(), 8);
  EXPECT_EQ(font.height(), 16);
  EXPECT_EQ(font.glyph_count(), 256);
  struct Case {
    char32_t ch;
    int drawn_row;  // -1: no glyph; 16: a glyph with nothing drawn
    uint8_t bits;
  };
  // Both e's must lead to the same glyph. U+0301 occurs in the table only inside a sequence, so
  // asking for it alone must find nothing, just as for x, which is not listed at all.
  for (const Case c : {Case{U'e', 3, 0x3C}, Case{U'\u0435', 3, 0x3C}, Case{U'\u2550', 7, 0xFF}, Case{U' ', 16, 0},
                       Case{U'\u0301', -1, 0}, Case{U'x', -1, 0}}) {
    SCOPED_TRACE(static_cast<uint32_t>(c.ch));
    const auto rows = font.glyph(c.ch);
    ASSERT_EQ(rows.has_value(), c.drawn_row >= 0);
    if (!rows) continue;
    ASSERT_EQ(rows->size(), 16u);
    // A drawn_row of 16 lies past the last y of 15, so for the space every row is compared with 0.
    for (int y = 0; y < 16; ++y) EXPECT_EQ((*rows)[static_cast<size_t>(y)], y == c.drawn_row ? c.bits : 0) << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Psf, BothVersions, testing::Values("psf1", "psf2"));

// Rows are padded to whole bytes: 12 pixels need 2 bytes, so 24 rows make 48 bytes, and row 7
// starts at byte 7 * 2 = 14.
TEST(PsfFont, WideGlyphsHaveTwoBytesARow) {
  const PsfFont font = PsfFont::parse(psf2_bytes(table_glyphs(), 12, 24));
  EXPECT_EQ(font.width(), 12);
  EXPECT_EQ(font.height(), 24);
  EXPECT_EQ(font.row_bytes(), 2);
  ASSERT_TRUE(font.glyph(U'\u2550'));
  EXPECT_EQ(font.glyph(U'\u2550')->size(), 48u);
  EXPECT_EQ((*font.glyph(U'\u2550'))[14], 0xFF);  // row 7, first byte
}

TEST(PsfFont, RejectsFilesItCannotUse) {
  const std::vector<uint8_t> good1 = psf1_bytes(table_glyphs());
  const std::vector<uint8_t> good2 = psf2_bytes(table_glyphs());
  std::vector<uint8_t> no_table = good1;
  // Byte 2 is the PSF1 mode. Zero clears the flag that announces a Unicode table, while the
  // table's bytes stay in the file, so the parser has to go by the flag.
  no_table[2] = 0x00;
  std::vector<uint8_t> bad_size = good2;
  bad_size[20] = 15;  // bytes a glyph that do not fit 8x16
  std::vector<uint8_t> bad_utf8 = good2;
  // The header takes 32 bytes and the bitmaps 256 * 16 = 4096, so this is the first byte of the
  // table, where glyph 0's space stood.
  bad_utf8[32 + 256 * 16] = 0xC3;  // a lead byte followed by a terminator
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The cuts fall in different parts of the file. PSF1 has a 4-byte header and 4096 bytes of
  // bitmaps, so 1000 bytes end among the bitmaps; its table is made of 16-bit units, so losing 3
  // bytes also splits one. For PSF2, 20 bytes are less than the 32-byte header.
  const std::vector<Case> cases{
      {"empty", {}},
      {"not a font", {'h', 'e', 'l', 'l', 'o'}},
      {"PSF1 header only", {0x36, 0x04, 0x02, 16}},
      {"PSF1 bitmaps cut short", std::vector<uint8_t>(good1.begin(), good1.begin() + 1000)},
      {"PSF1 table cut short", std::vector<uint8_t>(good1.begin(), good1.end() - 3)},
      {"PSF1 without a table", no_table},
      {"PSF2 header cut short", std::vector<uint8_t>(good2.begin(), good2.begin() + 20)},
      {"PSF2 odd glyph size", bad_size},
      {"PSF2 bad UTF-8", bad_utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(PsfFont::parse(c.bytes), FontError);
  }
}

TEST(PsfFont, LoadsPlainAndGzippedFiles) {
  const std::vector<uint8_t> bytes = psf2_bytes(table_glyphs());
  const fs::path dir = test::scratch_dir("font_load");
  const fs::path plain = dir / "plain.psf", packed = dir / "packed.psf.gz";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // load_font opens the file.
  std::ofstream(plain, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  gzFile gz = gzopen(packed.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  // gzwrite returns the number of uncompressed bytes it took, hence the comparison with the font's
  // own size.
  ASSERT_EQ(gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
  // Closing writes out what zlib still buffers and the gzip trailer; without it the packed file
  // could be incomplete when it is loaded below.
  gzclose(gz);
  for (const fs::path& file : {plain, packed}) {
    SCOPED_TRACE(file.string());
    const PsfFont font = font::load_font(file);
    ASSERT_TRUE(font.glyph(U'e'));
    EXPECT_EQ((*font.glyph(U'e'))[3], 0x3C);
  }
}

// One file cannot be opened and the other opens but does not parse. PsfFont::parse sees only
// bytes, so the path in the second message has to come from load_font.
TEST(PsfFont, ErrorsNameTheFile) {
  const fs::path dir = test::scratch_dir("font_errors");
  const fs::path missing = dir / "missing.psf.gz";
  const fs::path junk = dir / "junk.psf";
  std::ofstream(junk) << "not a font at all";
  for (const fs::path& file : {missing, junk}) {
    SCOPED_TRACE(file.string());
    try {
      font::load_font(file);
      ADD_FAILURE() << "loaded";
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
}

// Neither list names a file that has to exist: given paths come back unchecked, and the candidates
// are not consulted, or this call would throw as it does when none is found.
TEST(ConsoleFont, GivenFilesAreTakenAsTheyAre) {
  const std::vector<fs::path> given{"/some/font.psf", "/another.psf.gz"};
  const std::vector<fs::path> nowhere{"/nonexistent/font.psf.gz"};
  EXPECT_EQ(font::find_console_fonts(given, nowhere), given);
}

// The result keeps the candidates' order, b before a, and leaves out the missing one. The files
// hold one letter each, so finding them cannot involve parsing them.
TEST(ConsoleFont, FoundAmongTheCandidatesInTheirOrder) {
  const fs::path dir = test::scratch_dir("font_candidates");
  const fs::path a = dir / "a.psf", b = dir / "b.psf";
  std::ofstream(a) << "a";
  std::ofstream(b) << "b";
  const std::vector<fs::path> candidates{b, dir / "none.psf", a};
  EXPECT_EQ(font::find_console_fonts({}, candidates), (std::vector<fs::path>{b, a}));
}

TEST(ConsoleFont, NoneFoundSaysWhereItLookedWhatToInstallAndWhichOption) {
  const std::vector<fs::path> nowhere{"/nonexistent/Uni2-VGA16.psf.gz", "/elsewhere/Uni2-VGA16.psf.gz"};
  try {
    font::find_console_fonts({}, nowhere);
    ADD_FAILURE() << "found a font";
  } catch (const FontError& e) {
    const std::string what = e.what();
    // The message has to fit on one line, although it lists each folder searched.
    EXPECT_EQ(what.find('\n'), std::string::npos);
    // Candidates that share a file name are reported as that name once, followed by their folders.
    for (const char* part :
         {"Uni2-VGA16.psf.gz in /nonexistent, /elsewhere", "console-setup-linux", "VITRINE_FONT_PATH", "--font FILE"}) {
      EXPECT_NE(what.find(part), std::string::npos) << what;
    }
  }
}

// mine/a.psf is a candidate but is not created, so system/a.psf stands for that name. b.psf exists
// in both folders, and the earlier candidate, mine/b.psf, wins.
TEST(ConsoleFont, OnlyTheFirstFileOfEachNameIsTaken) {
  const fs::path dir = test::scratch_dir("font_first_of_name");
  fs::create_directories(dir / "mine");
  fs::create_directories(dir / "system");
  for (const char* file : {"mine/b.psf", "system/a.psf", "system/b.psf"}) std::ofstream(dir / file) << "x";
  const std::vector<fs::path> candidates{dir / "mine/a.psf", dir / "system/a.psf", dir / "mine/b.psf",
                                         dir / "system/b.psf"};
  EXPECT_EQ(font::find_console_fonts({}, candidates),
            (std::vector<fs::path>{dir / "system/a.psf", dir / "mine/b.psf"}));
}

TEST(ConsoleFont, TheSearchPathComesBeforeTheStandardFolders) {
  const std::vector<fs::path> standard{"/usr/share/consolefonts", "/usr/share/kbd/consolefonts",
                                       "/usr/lib/kbd/consolefonts"};
  struct Case {
    const char* font_path;
    std::vector<fs::path> first;
  };
  // The path is split at colons and empty pieces are dropped: ":/a::/b:" yields just /a and /b. A
  // space is part of a folder's name, and an empty path leaves the standard folders alone.
  const Case cases[] = {
      {"", {}},
      {"/opt/fonts", {"/opt/fonts"}},
      {"/a:/b", {"/a", "/b"}},
      {":/a::/b:", {"/a", "/b"}},
      {"/with space/fonts", {"/with space/fonts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font_path);
    std::vector<fs::path> expected = c.first;
    expected.insert(expected.end(), standard.begin(), standard.end());
    EXPECT_EQ(font::console_font_dirs(c.font_path), expected);
  }
}

TEST(ConsoleFont, EachNameIsLookedForInEveryFolderBeforeTheNext) {
  const std::vector<fs::path> dirs{"/a", "/b"};
  struct Case {
    int lines;
    std::vector<fs::path> paths;
  };
  // The font name is the outer loop and the folder the inner one, so FullGreek in /b comes before
  // Uni2 in /a. A height of 9 lines has no names of its own here and gets those for 16.
  const Case cases[] = {
      {8, {"/a/FullGreek-VGA8.psf.gz", "/b/FullGreek-VGA8.psf.gz", "/a/Uni2-VGA8.psf.gz", "/b/Uni2-VGA8.psf.gz"}},
      {14, {"/a/FullGreek-VGA14.psf.gz", "/b/FullGreek-VGA14.psf.gz", "/a/Uni2-VGA14.psf.gz", "/b/Uni2-VGA14.psf.gz"}},
      {16, {"/a/FullGreek-VGA16.psf.gz", "/b/FullGreek-VGA16.psf.gz", "/a/Uni2-VGA16.psf.gz", "/b/Uni2-VGA16.psf.gz"}},
      {9, {"/a/FullGreek-VGA16.psf.gz", "/b/FullGreek-VGA16.psf.gz", "/a/Uni2-VGA16.psf.gz", "/b/Uni2-VGA16.psf.gz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines");
    EXPECT_EQ(font::console_font_paths(c.lines, dirs), c.paths);
  }
}

// A font of the tests' own making, found through the environment alone.
TEST(ConsoleFont, FoundThroughTheEnvironmentsSearchPath) {
  const fs::path dir = test::scratch_dir("font_search_path");
  const std::vector<uint8_t> bytes = psf2_bytes(marker_glyphs(), 8, 16);
  // The bytes are written uncompressed under a .gz name, so loading must not rely on the
  // extension.
  std::ofstream(dir / "Uni2-VGA16.psf.gz", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const char* before = std::getenv(font::kFontPathVariable);
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  setenv(font::kFontPathVariable, ("/nonexistent:" + dir.string()).c_str(), 1);
  const std::vector<fs::path> found = font::find_console_fonts({});
  const std::vector<PsfFont> fonts = font::load_console_fonts(16);
  // The variable is restored before the first assertion: a failing ASSERT returns from the test at
  // once and would leave the changed path to later tests in this process.
  if (before) {
    setenv(font::kFontPathVariable, saved.c_str(), 1);
  } else {
    unsetenv(font::kFontPathVariable);
  }
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.back(), dir / "Uni2-VGA16.psf.gz");  // the system's FullGreek font, if any, first
  ASSERT_EQ(fonts.size(), found.size());
  EXPECT_EQ(fonts.back().height(), 16);
}

TEST(ConsoleFont, TheSystemFontsDrawEveryCharacterOfThePc) {
  const std::vector<PsfFont> fonts = system_fonts();
  if (fonts.empty()) GTEST_SKIP() << "no console font installed (Debian package console-setup-linux)";
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    EXPECT_TRUE(picture::pc_glyph(fonts, static_cast<uint8_t>(code))) << "code " << code;
  }
  // Double lines are double, not the single ones some fonts list for them.
  struct Case {
    uint8_t code;
    int full_rows;
  };
  for (const Case c : {Case{205, 2}, Case{196, 1}, Case{219, 16}}) {
    SCOPED_TRACE(int{c.code});
    const auto rows = picture::pc_glyph(fonts, c.code);
    ASSERT_TRUE(rows);
    // A byte of 0xFF is a full row of an 8-pixel glyph. Code 205, the double line, must have two
    // of them, 196, the single line, one, and 219, the solid block, all 16.
    EXPECT_EQ(std::count(rows->begin(), rows->end(), 0xFF), c.full_rows);
  }
}

}  // namespace
}  // namespace vitrine::recording_test
