/*
 * Checks the text form of a frame: 25 lines holding SGR sequences and one glyph for each column
 * shown. The tests build a page of code and attribute bytes, pass it to plain_screen, split the
 * result into lines and strip the SGR sequences to see what a terminal would print. They cover
 * control codes in the content, the places where colours are sent, and cutting to a narrow
 * terminal.
 */
#include "vitrine/display/plain_screen.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace vitrine {
namespace {

// Code points of a UTF-8 string; fails on malformed input.
std::u32string decode_utf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence. A continuation byte, 0x80 to 0xBF, cannot
    // start one and gives 0, which throws below instead of looping forever on the same index.
    const int len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) throw std::runtime_error("bad UTF-8");
    // The mask keeps the payload bits of the lead byte, 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4;
    // each further byte adds six bits. E2 95 94 gives 2, then 0x95, then 0x2554.
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out += c;
    i += static_cast<size_t>(len);
  }
  return out;
}

// Lines come back without their newline. Text after the last newline is left out of the result and
// fails the test, so each line of output has to be terminated; empty input gives no lines.
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl = s.find('\n'); nl != s.npos; nl = s.find('\n', start)) {
    lines.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
  EXPECT_EQ(start, s.size()) << "text after the last newline";
  return lines;
}

// Codes run through all 256 values and wrap. The attribute goes up every seven cells, from 0 to
// 285 before the shift and the cut to a byte, so all attributes occur too and colours change in
// the middle of rows.
Frame all_codes_frame(int shift) {
  Frame f;
  for (int i = 0; i < 2000; ++i) {
    f.page[static_cast<size_t>(i * 2)] = static_cast<uint8_t>(i + shift);
    f.page[static_cast<size_t>(i * 2 + 1)] = static_cast<uint8_t>(i / 7 + shift);
  }
  return f;
}

TEST(PlainScreen, ContentNeverBecomesAControlCode) {
  // Matches SGR sequences and nothing else, so any other escape stays in the text and its 0x1B
  // fails the check on each character.
  const std::regex sgr("\x1b\\[[0-9;]*m");
  for (const ColourDepth depth : {ColourDepth::kDirect, ColourDepth::kCube256, ColourDepth::kStandard16,
                                  ColourDepth::kStandard8, ColourDepth::kMonochrome}) {
    for (const GlyphSet glyphs : {GlyphSet::kUnicode, GlyphSet::kAscii}) {
      for (const int shift : {0, 128}) {
        SCOPED_TRACE("depth " + std::to_string(static_cast<int>(depth)) + " shift " + std::to_string(shift));
        const Frame f = all_codes_frame(shift);
        const std::vector<std::string> lines = split_lines(plain_screen(f, glyphs, depth));
        ASSERT_EQ(lines.size(), 25u);
        for (int row = 0; row < 25; ++row) {
          const std::string& line = lines[static_cast<size_t>(row)];
          EXPECT_TRUE(line.ends_with("\x1b[0m"));
          const std::u32string text = decode_utf8(std::regex_replace(line, sgr, ""));
          ASSERT_EQ(text.size(), 80u) << "row " << row;
          for (int col = 0; col < 80; ++col) {
            const char32_t c = text[static_cast<size_t>(col)];
            // Shuts out the C0 codes, DEL and the C1 range 0x80 to 0x9F, which a terminal could
            // act on instead of printing.
            EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) << "row " << row << " col " << col;
            EXPECT_EQ(c, cp437_glyph(f.code(row, col), glyphs));
          }
        }
      }
    }
  }
}

TEST(PlainScreen, ColoursChangeOnlyWhereTheAttributeDoes) {
  Frame f;
  for (size_t i = 0; i < f.page.size(); i += 2) {
    f.page[i] = 'x';
    f.page[i + 1] = 0x1F;
  }
  f.page[(2 * 80 + 5) * 2 + 1] = 0x9F;  // blinking: shown, in the same colours
  // Attribute 0x4E is colour 14 on 4, which the 256-colour palette shows as 227 on 124. The cell
  // after it has to switch back to white on blue.
  f.page[(3 * 80 + 5) * 2 + 1] = 0x4E;
  const std::string text = plain_screen(f, GlyphSet::kUnicode, ColourDepth::kCube256);
  const std::string white_on_blue = "\x1b[0;38;5;231;48;5;19m";
  size_t count = 0;
  for (size_t at = text.find(white_on_blue); at != text.npos; at = text.find(white_on_blue, at + 1)) ++count;
  // 25 row starts and one return make 26. Each row states its colours again because the row before
  // ended in a reset; the blinking cell adds none.
  EXPECT_EQ(count, 26u) << "once per row, and once after the yellow-on-red cell";
  EXPECT_NE(text.find("\x1b[0;38;5;227;48;5;124mx"), std::string::npos);
}

TEST(PlainScreen, CutToANarrowTerminal) {
  const Frame f = all_codes_frame(65);
  const std::regex sgr("\x1b\\[[0-9;]*m");
  for (const int cols : {0, 1, 40, 79, 80, 200}) {
    SCOPED_TRACE(cols);
    const std::vector<std::string> lines =
        split_lines(plain_screen(f, GlyphSet::kAscii, ColourDepth::kStandard16, cols));
    ASSERT_EQ(lines.size(), 25u);
    // ASCII glyphs take one byte each, so the byte count is the column count. Zero columns still
    // gives 25 lines, empty ones, and 200 stops at the 80 columns of the page.
    EXPECT_EQ(std::regex_replace(lines[3], sgr, "").size(), static_cast<size_t>(std::min(cols, 80)));
  }
}

}  // namespace
}  // namespace vitrine
