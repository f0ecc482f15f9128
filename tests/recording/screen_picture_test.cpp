// The screen as a picture: size, border margin, glyphs and colours.
#include <gtest/gtest.h>

#include "tests/recording/test_fonts.hpp"
#include "tools/recording/screen_picture.hpp"

namespace vitrine::recording_test {
namespace {

using headless::kCellHeight;
using headless::kCellWidth;
using headless::kMargin;
using headless::Picture;
using Page = std::array<uint8_t, kPageBytes>;

// The page holds pairs of bytes, the character code at the even offset and its attribute after it.
Page blank_page(uint8_t attr) {
  Page p{};
  for (size_t i = 0; i < p.size(); i += 2) p[i] = ' ', p[i + 1] = attr;
  return p;
}

// Row and column count from 1. Row 25, column 80 gives (24 * 80 + 79) * 2 = 3998 for the code and
// 3999 for the attribute.
void set(Page& p, int row, int col, uint8_t code, uint8_t attr) {
  const auto i = static_cast<size_t>(((row - 1) * 80 + (col - 1)) * 2);
  p[i] = code;
  p[i + 1] = attr;
}

// The pixel (x, y) of cell (row, col), 1-based.
uint8_t cell_pixel(const Picture& pic, int row, int col, int x, int y) {
  return pic.at(kMargin + (col - 1) * kCellWidth + x, kMargin + (row - 1) * kCellHeight + y);
}

TEST(ScreenPicture, TheScreenInsideABorderMargin) {
  const Picture pic = headless::screen_picture(blank_page(0x1F), 6, marker_fonts());
  EXPECT_EQ(pic.width, 640 + 2 * kMargin);
  EXPECT_EQ(pic.height, 400 + 2 * kMargin);
  ASSERT_EQ(pic.pixels.size(), static_cast<size_t>(pic.width * pic.height));
  const int right = pic.width - 1, bottom = pic.height - 1;
  struct Case {
    int x, y;
    uint8_t colour;
  };
  for (const Case c :
       {Case{0, 0, 6}, Case{right, bottom, 6}, Case{kMargin - 1, kMargin, 6}, Case{kMargin, kMargin - 1, 6},
        Case{right - kMargin + 1, kMargin, 6}, Case{kMargin, bottom - kMargin + 1, 6}, Case{kMargin, kMargin, 1},
        Case{right - kMargin, bottom - kMargin, 1}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(pic.at(c.x, c.y), c.colour);
  }
}

TEST(ScreenPicture, TheBorderTakesTheLowFourBits) {
  EXPECT_EQ(headless::screen_picture(blank_page(7), 0xF9, marker_fonts()).at(0, 0), 9);
}

TEST(ScreenPicture, CellsInTheirColoursAndGlyphs) {
  Page page = blank_page(0x07);
  set(page, 1, 1, 219, 0x1E);    // full block: all foreground
  set(page, 25, 80, 'A', 0x4F);  // only the top-left pixel drawn
  set(page, 12, 40, 'A', 0xA3);  // blinking: drawn, background 2 not 10
  set(page, 3, 3, 1, 0x70);      // the font has no smiley nor its stand-in '@': blank
  set(page, 3, 4, 0, 0x5F);      // code 0 is a blank
  const Picture pic = headless::screen_picture(page, 0, marker_fonts());
  struct Case {
    const char* what;
    int row, col, x, y;
    uint8_t colour;
  };
  const std::vector<Case> cases{
      {"block top-left", 1, 1, 0, 0, 14},  {"block bottom-right", 1, 1, 7, 15, 14},
      {"blank cell", 1, 2, 3, 8, 0},       {"A drawn pixel", 25, 80, 0, 0, 15},
      {"A blank pixel", 25, 80, 1, 0, 4},  {"A lower pixel", 25, 80, 0, 1, 4},
      {"blinking drawn", 12, 40, 0, 0, 3}, {"blinking background", 12, 40, 7, 15, 2},
      {"no glyph at all", 3, 3, 0, 0, 7},  {"code 0", 3, 4, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cell_pixel(pic, c.row, c.col, c.x, c.y), c.colour);
  }
}

TEST(ScreenPicture, AMissingGlyphFallsBackToItsAsciiStandIn) {
  // U+00BF (inverted question mark, code 168) stands in ASCII as '?'.
  Page page = blank_page(0x07);
  set(page, 2, 2, 168, 0x0F);
  const Picture pic = headless::screen_picture(page, 0, marker_fonts());
  EXPECT_EQ(cell_pixel(pic, 2, 2, 0, 5), 15);
  EXPECT_EQ(cell_pixel(pic, 2, 2, 1, 5), 0);
}

TEST(ScreenPicture, EachGlyphFromTheFirstFontThatHasIt) {
  // The second font draws '?' as a full block and also has the pointer
  // U+25BA (code 16) only under U+25B6, as console fonts do.
  TestGlyph question{{U'?'}, {}, {}};
  question.rows.fill(0xFF);
  TestGlyph triangle{{U'\u25B6'}, {}, {}};
  triangle.rows[8] = 0x01;
  const std::vector<headless::PsfFont> fonts{marker_fonts()[0],
                                             headless::PsfFont::parse(psf2_bytes({question, triangle}))};
  Page page = blank_page(0x07);
  set(page, 1, 1, '?', 0x0F);
  set(page, 1, 2, 16, 0x0F);
  const Picture pic = headless::screen_picture(page, 0, fonts);
  EXPECT_EQ(cell_pixel(pic, 1, 1, 7, 0), 0);  // the first font's '?', its left column only
  EXPECT_EQ(cell_pixel(pic, 1, 1, 0, 0), 15);
  EXPECT_EQ(cell_pixel(pic, 1, 2, 7, 8), 15);  // the triangle
  EXPECT_EQ(cell_pixel(pic, 1, 2, 7, 7), 0);
}

TEST(ScreenPicture, WantsEightBySixteenFonts) {
  const headless::PsfFont wide = headless::PsfFont::parse(psf2_bytes(marker_glyphs(), 9, 16));
  const headless::PsfFont tall = headless::PsfFont::parse(psf2_bytes(marker_glyphs(), 8, 14));
  const std::vector<headless::PsfFont> eight_by_sixteen = marker_fonts();
  const std::vector<std::vector<headless::PsfFont>> cases{{}, {wide}, {eight_by_sixteen[0], tall}};
  for (const auto& fonts : cases) {
    SCOPED_TRACE(fonts.size());
    EXPECT_THROW(headless::screen_picture(blank_page(7), 0, fonts), headless::FontError);
  }
}

}  // namespace
}  // namespace vitrine::recording_test
