// The screen as a picture: size, border margin, glyphs and colours.
#include <gtest/gtest.h>

#include "tests/support/test_fonts.hpp"
#include "vitrine/picture/screen_picture.hpp"

namespace vitrine::recording_test {
namespace {

using picture::Picture;
using Page = std::array<uint8_t, kPageBytes>;

// A page holds character and attribute bytes in turn. Spaces draw no foreground, so a cell left
// blank shows its background colour, 1 for attribute 0x1F.
Page blank_page(uint8_t attr) {
  Page p{};
  for (size_t i = 0; i < p.size(); i += 2) p[i] = ' ', p[i + 1] = attr;
  return p;
}

// Row and column count from 1 here, unlike the cursor cells below, which count from 0.
void set(Page& p, int row, int col, uint8_t code, uint8_t attr) {
  const auto i = static_cast<size_t>(page_offset(PcCell{row, col}));
  p[i] = code;
  p[i + 1] = attr;
}

const PictureGeometry kVgaCells = Look::of(kVga).geometry();
// Must stay below kVgaCells, since constants in one file are initialised in the order they are
// written.
const int kMargin = kVgaCells.margin;

// The pixel (x, y) of cell (row, col), 1-based, in the picture's lines.
uint8_t cell_pixel(const Picture& pic, int row, int col, int x, int y, const PictureGeometry& g = kVgaCells) {
  // On VGA, pixel (7, 15) of cell (12, 40) is 39 * 9 + 7 = 358 across and 11 * 16 + 15 = 191 down
  // from the margin. y counts picture lines, so where scan lines are doubled, as on CGA, the
  // caller multiplies first.
  return pic.at(g.margin + (col - 1) * g.cell_width + x, g.margin + (row - 1) * g.cell_height() + y);
}

TEST(ScreenPicture, TheScreenInsideABorderMargin) {
  const Picture pic = picture::screen_picture(blank_page(0x1F), 6, marker_fonts());
  // 80 cells of 9 pixels; the height is 25 cells of 16 lines.
  EXPECT_EQ(pic.width, 720 + 2 * kMargin);
  EXPECT_EQ(pic.height, 400 + 2 * kMargin);
  ASSERT_EQ(pic.pixels.size(), static_cast<size_t>(pic.width * pic.height));
  const int right = pic.width - 1, bottom = pic.height - 1;
  struct Case {
    int x, y;
    uint8_t colour;
  };
  // The points lie on both sides of each edge: kMargin - 1 is the last border pixel and kMargin
  // the first of the screen, and right - kMargin is the screen's last column. Border points show
  // 6, screen points the blue background 1.
  for (const Case c :
       {Case{0, 0, 6}, Case{right, bottom, 6}, Case{kMargin - 1, kMargin, 6}, Case{kMargin, kMargin - 1, 6},
        Case{right - kMargin + 1, kMargin, 6}, Case{kMargin, bottom - kMargin + 1, 6}, Case{kMargin, kMargin, 1},
        Case{right - kMargin, bottom - kMargin, 1}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(pic.at(c.x, c.y), c.colour);
  }
}

TEST(ScreenPicture, TheBorderTakesTheLowFourBits) {
  // 0xF9 without its high four bits is 9.
  EXPECT_EQ(picture::screen_picture(blank_page(7), 0xF9, marker_fonts()).at(0, 0), 9);
}

// The low four bits of an attribute give the foreground and the next three the background: 0x4F is
// 15 on 4. Bit 7 means blinking and must not reach the background, so 0xA3 gives 3 on 2. A cell
// without a drawable glyph shows its background alone, 7 for 0x70.
TEST(ScreenPicture, CellsInTheirColoursAndGlyphs) {
  Page page = blank_page(0x07);
  set(page, 1, 1, 219, 0x1E);    // full block: all foreground
  set(page, 25, 80, 'A', 0x4F);  // only the top-left pixel drawn
  set(page, 12, 40, 'A', 0xA3);  // blinking: drawn, background 2 not 10
  set(page, 3, 3, 1, 0x70);      // the font has no smiley nor its stand-in '@': blank
  set(page, 3, 4, 0, 0x5F);      // code 0 is a blank
  const Picture pic = picture::screen_picture(page, 0, marker_fonts());
  struct Case {
    const char* what;
    int row, col, x, y;
    uint8_t colour;
  };
  const std::vector<Case> cases{
      {"block top-left", 1, 1, 0, 0, 14},  {"block bottom-right", 1, 1, 8, 15, 14},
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
  const Picture pic = picture::screen_picture(page, 0, marker_fonts());
  EXPECT_EQ(cell_pixel(pic, 2, 2, 0, 5), 15);
  EXPECT_EQ(cell_pixel(pic, 2, 2, 1, 5), 0);
}

TEST(ScreenPicture, EachGlyphFromTheFirstFontThatHasIt) {
  // The second font draws '?' as a full block and also has the pointer
  // U+25BA (code 16) only under U+25B6, as console fonts do.
  TestGlyph question{{U'?'}, {}, {}};
  // A full block, unlike the first font's '?', so pixel 7 of the cell reveals which font was used.
  question.rows.fill(0xFF);
  TestGlyph triangle{{U'\u25B6'}, {}, {}};
  triangle.rows[8] = 0x01;
  const std::vector<font::PsfFont> fonts{marker_fonts()[0], font::PsfFont::parse(psf2_bytes({question, triangle}))};
  Page page = blank_page(0x07);
  set(page, 1, 1, '?', 0x0F);
  set(page, 1, 2, 16, 0x0F);
  const Picture pic = picture::screen_picture(page, 0, fonts);
  EXPECT_EQ(cell_pixel(pic, 1, 1, 7, 0), 0);  // the first font's '?', its left column only
  EXPECT_EQ(cell_pixel(pic, 1, 1, 0, 0), 15);
  EXPECT_EQ(cell_pixel(pic, 1, 2, 7, 8), 15);  // the triangle
  EXPECT_EQ(cell_pixel(pic, 1, 2, 7, 7), 0);
}

TEST(ScreenPicture, WantsTheAdaptersFontHeight) {
  const font::PsfFont wide = font::PsfFont::parse(psf2_bytes(marker_glyphs(), 9, 16));
  const font::PsfFont tall = font::PsfFont::parse(psf2_bytes(marker_glyphs(), 8, 14));
  const std::vector<font::PsfFont> eight_by_sixteen = marker_fonts();
  // No font at all, a font nine pixels wide, and a good font followed by one of the wrong height.
  // The nine-wide one is refused although a VGA cell has nine columns, because the ninth is
  // derived from the eighth and not read from the font.
  const std::vector<std::vector<font::PsfFont>> cases{{}, {wide}, {eight_by_sixteen[0], tall}};
  for (const auto& fonts : cases) {
    SCOPED_TRACE(fonts.size());
    EXPECT_THROW(picture::screen_picture(blank_page(7), 0, fonts), font::FontError);
  }
  EXPECT_THROW(picture::screen_picture(blank_page(7), 0, eight_by_sixteen, Look::of(kMda)), font::FontError);
  // The same 8 by 14 font that VGA refuses fits the monochrome adapter's 14-line cell.
  EXPECT_NO_THROW(picture::screen_picture(blank_page(7), 0, std::vector<font::PsfFont>{tall}, Look::of(kMda)));
}

// Marker glyphs and three for the ninth column: a horizontal line (C4h)
// and a right-hand vertical (B4h, outside C0h-DFh), both touching the
// eighth column, `lines` high.
std::vector<font::PsfFont> line_fonts(int lines) {
  std::vector<TestGlyph> glyphs = marker_glyphs();
  TestGlyph horizontal{{U'\u2500'}, {}, {}};
  horizontal.rows[5] = 0xFF;
  TestGlyph right{{U'\u2524'}, {}, {}};
  // The lowest bit on each line puts the stroke in the eighth column, where a wrongly copied ninth
  // column would show.
  right.rows.fill(0x01);
  glyphs.push_back(horizontal);
  glyphs.push_back(right);
  return {font::PsfFont::parse(psf2_bytes(glyphs, 8, lines))};
}

TEST(ScreenPicture, EachAdapterDrawsItsOwnPicture) {
  struct Case {
    DisplayProfile profile;
    int width, height, lines, repeat;
  };
  // The heights are 25 rows of cell lines times repeat: CGA has 25 * 8 * 2 = 400 and EGA 25 * 14 =
  // 350. The widths are 80 cells of 8 or 9 pixels.
  for (const Case& c : {Case{kCga, 640, 400, 8, 2}, Case{kEga, 640, 350, 14, 1}, Case{kVga, 720, 400, 16, 1},
                        Case{kMda, 720, 350, 14, 1}}) {
    SCOPED_TRACE(c.profile.name);
    const Look look = Look::of(c.profile);
    const PictureGeometry& g = look.geometry();
    Page page = blank_page(0x07);
    set(page, 25, 80, 'A', 0x0F);  // its top-left pixel only
    const Picture pic = picture::screen_picture(page, 2, line_fonts(c.lines), look);
    EXPECT_EQ(pic.width, c.width + 2 * g.margin);
    EXPECT_EQ(pic.height, c.height + 2 * g.margin);
    ASSERT_EQ(pic.pixels.size(), static_cast<size_t>(pic.width * pic.height));
    EXPECT_EQ(pic.palette, look.palette());
    // The last cell's top-left pixel, on each of its picture lines.
    const int x = g.margin + 79 * g.cell_width, y = g.margin + 24 * g.cell_height();
    // One font pixel covers `repeat` picture lines, two on CGA. The check after the loop finds the
    // next scan line dark, so the pixel is not stretched further.
    for (int twice = 0; twice < c.repeat; ++twice) EXPECT_EQ(pic.at(x, y + twice), 15);
    EXPECT_EQ(pic.at(x, y + c.repeat), 0);
    EXPECT_EQ(pic.at(x + 1, y), 0);
    EXPECT_EQ(pic.at(0, 0), look.monochrome() ? 0 : 2);  // the border, none on the monochrome display
    EXPECT_EQ(pic.at(pic.width - 1, pic.height - 1), look.monochrome() ? 0 : 2);
    // One pixel past the last cell is already border.
    EXPECT_EQ(pic.at(x + g.cell_width, y), look.monochrome() ? 0 : 2);
  }
}

// The eighth column is copied into the ninth for codes C0h to DFh, so horizontal lines meet across
// cells; for other codes the ninth column is background. Code B4h lights its eighth column and yet
// must leave the ninth dark.
TEST(ScreenPicture, TheNinthColumnJoinsLineDrawingOnly) {
  Page page = blank_page(0x07);
  set(page, 1, 1, 0xC4, 0x1E);  // horizontal line: joins its neighbour
  set(page, 1, 2, 0xB4, 0x1E);  // right vertical, outside C0h-DFh: background
  set(page, 1, 3, 0xDB, 0x1E);  // full block, inside: all foreground
  for (const DisplayProfile& profile : {kVga, kMda}) {
    SCOPED_TRACE(profile.name);
    const Look look = Look::of(profile);
    const PictureGeometry& g = look.geometry();
    const Picture pic = picture::screen_picture(page, 0, line_fonts(g.cell_lines), look);
    // Attribute 0x1E is 14 on 1 in colour. The monochrome display has no blue background and shows
    // it as bright 15 on black.
    const uint8_t fore = look.monochrome() ? 15 : 14, back = look.monochrome() ? 0 : 1;
    struct Case {
      const char* what;
      int col, x, y;
      uint8_t colour;
    };
    for (const Case c : {Case{"line, 8th column", 1, 7, 5, fore}, Case{"line, 9th column", 1, 8, 5, fore},
                         Case{"line, below", 1, 8, 6, back}, Case{"vertical, 8th column", 2, 7, 3, fore},
                         Case{"vertical, 9th column", 2, 8, 3, back}, Case{"block, 9th column", 3, 8, 0, fore}}) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(cell_pixel(pic, 1, c.col, c.x, c.y, g), c.colour);
    }
  }
}

TEST(ScreenPicture, TheMonochromeDisplaysUnderlineReverseAndBlank) {
  const Look mda = Look::of(kMda, Phosphor::kAmber);
  const PictureGeometry& g = mda.geometry();
  Page page = blank_page(0x07);
  set(page, 2, 1, 'A', 0x01);   // underlined
  set(page, 2, 2, 'A', 0x70);   // reverse
  set(page, 2, 3, 0xDB, 0x00);  // not displayed
  set(page, 2, 4, 0xDB, 0x88);  // not displayed either
  set(page, 2, 5, 'A', 0x1F);   // bright on black, background 1 or not
  const Picture pic = picture::screen_picture(page, 5, line_fonts(14), mda);
  struct Case {
    const char* what;
    int col, x, y;
    uint8_t colour;
  };
  for (const Case c : {Case{"underline row", 1, 4, 13, 7}, Case{"underline, 9th column", 1, 8, 13, 7},
                       Case{"above the underline", 1, 4, 12, 0}, Case{"underlined glyph", 1, 0, 0, 7},
                       Case{"reverse glyph", 2, 0, 0, 0}, Case{"reverse background", 2, 4, 4, 7},
                       Case{"reverse, 9th column", 2, 8, 13, 7}, Case{"blank block", 3, 3, 3, 0},
                       Case{"blank block, blinking", 4, 3, 3, 0}, Case{"bright glyph", 5, 0, 0, 15},
                       Case{"black background", 5, 1, 0, 0}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cell_pixel(pic, 2, c.col, c.x, c.y, g), c.colour);
  }
  // Border colour 5 was asked for, but the corner stays black.
  EXPECT_EQ(pic.rgb_at(0, 0), (Rgb{0, 0, 0}));
  // The pixels hold colour numbers; the amber comes in only through the palette.
  EXPECT_EQ(pic.palette[7], mda.rgb(7));
}

TEST(ScreenPicture, TheCursorOnItsScanLinesInTheForeground) {
  Page page = blank_page(0x1E);
  for (const DisplayProfile& profile : {kCga, kEga, kVga, kMda}) {
    SCOPED_TRACE(profile.name);
    const Look look = Look::of(profile);
    const PictureGeometry& g = look.geometry();
    const uint8_t fore = look.monochrome() ? 15 : 14, back = look.monochrome() ? 0 : 1;
    const auto fonts = line_fonts(g.cell_lines);
    // The cursor's cell counts from 0, so {9, 39} is the cell that cell_pixel() calls row 10,
    // column 40.
    const Picture with = picture::screen_picture(page, 0, fonts, look, BiosCursor{9, 39});
    const Picture without = picture::screen_picture(page, 0, fonts, look);
    for (int line = 0; line < g.cell_lines; ++line) {
      SCOPED_TRACE(line);
      const bool cursor = line >= g.cursor_first && line <= g.cursor_last;
      for (int twice = 0; twice < g.line_repeat; ++twice) {
        const int y = line * g.line_repeat + twice;
        EXPECT_EQ(cell_pixel(with, 10, 40, 0, y, g), cursor ? fore : back);
        EXPECT_EQ(cell_pixel(with, 10, 40, g.cell_width - 1, y, g), cursor ? fore : back);
        EXPECT_EQ(cell_pixel(without, 10, 40, 0, y, g), back);
        // The cell to the right must stay background, so the cursor is no wider than one cell.
        EXPECT_EQ(cell_pixel(with, 10, 41, 0, y, g), back);
      }
    }
  }
  // Off the screen, as programs hide it: nothing drawn.
  const Picture off = picture::screen_picture(page, 0, marker_fonts(), Look(), BiosCursor{25, 0});
  EXPECT_EQ(off.pixels, picture::screen_picture(page, 0, marker_fonts()).pixels);
}

TEST(ScreenPicture, TheCursorOverTheLinesTheBiosWasGiven) {
  // INT 10h function 01h's lines: CGA lines on the colour adapters, scaled
  // to their cells; the monochrome display's own.
  const struct {
    const DisplayProfile& profile;
    uint8_t start, end;
    // Start and end 4 to 7 become 8 to 14 in VGA's 16-line cell and 7 to 12 in EGA's 14, while CGA
    // keeps them. Start 0x26 has bit 5 set, which hides the cursor, and a start after the end
    // draws none. On the monochrome display an end of 31 is cut to the cell's last line, 13.
    int first, last;  // the cell's scan lines drawn, or -1 for none
  } cases[] = {
      {kVga, 6, 7, 13, 14},    {kVga, 4, 7, 8, 14},  {kVga, 0, 7, 0, 14},    {kEga, 4, 7, 7, 12},
      {kCga, 4, 7, 4, 7},      {kCga, 0, 7, 0, 7},   {kMda, 11, 12, 11, 12}, {kMda, 6, 12, 6, 12},
      {kVga, 0x26, 7, -1, -1}, {kVga, 7, 6, -1, -1}, {kMda, 0, 31, 0, 13},
  };
  // The page is all spaces, so any foreground pixel found in the cell belongs to the cursor.
  Page page = blank_page(0x1E);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.profile.name) + " " + std::to_string(c.start) + "-" + std::to_string(c.end));
    const Look look = Look::of(c.profile);
    const PictureGeometry& g = look.geometry();
    const uint8_t fore = look.monochrome() ? 15 : 14, back = look.monochrome() ? 0 : 1;
    const auto lines = look.cursor_scan_lines(c.start, c.end);
    EXPECT_EQ(lines, c.first < 0 ? std::nullopt : std::optional(std::pair{c.first, c.last}));
    // A hidden cursor is not drawn at all; callers give no cell for it.
    const std::optional<BiosCursor> at = lines ? std::optional(BiosCursor{9, 39}) : std::nullopt;
    const Picture with = picture::screen_picture(page, 0, line_fonts(g.cell_lines), look, at, false, lines);
    for (int line = 0; line < g.cell_lines; ++line) {
      const bool cursor = lines && line >= c.first && line <= c.last;
      // Looks at the first picture line of each scan line, which is enough to tell the lines
      // apart.
      EXPECT_EQ(cell_pixel(with, 10, 40, 0, line * g.line_repeat, g), cursor ? fore : back) << line;
    }
  }
}

}  // namespace
}  // namespace vitrine::recording_test
