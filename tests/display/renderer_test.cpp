/*
 * Hand-made frames go through a Renderer into a RecordingPainter, and the tests check both the
 * cells that result and how much was sent to get there. Many send a first full render, reset the
 * painter's counts, change one thing in the frame and render again. The same Renderer must be kept
 * across those steps, because it compares a frame with what it drew before. render() returns
 * whether there was anything to output. The last test checks size_notice() on its own.
 */
#include "vitrine/display/renderer.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "recording_painter.hpp"

namespace vitrine {
namespace {

using test::RecordingPainter;

// Each cell is two bytes, the character and then its attribute; 0x07 is colour 7 on 0.
Frame blank_frame(uint8_t attr = 0x07) {
  Frame f;
  for (size_t i = 0; i < f.page.size(); i += 2) {
    f.page[i] = ' ';
    f.page[i + 1] = attr;
  }
  return f;
}

// Rows and columns count from 0 here, so the last cell is (24, 79).
void set_cell(Frame& f, int row, int col, uint8_t code, uint8_t attr) {
  const auto i = static_cast<size_t>(page_offset(PageCell{row, col}));
  f.page[i] = code;
  f.page[i + 1] = attr;
}

TEST(Renderer, EveryCodeInEveryAttributeIsOneGlyphCell) {
  // 65536 code-attribute pairs take 33 screens of 2000 cells.
  std::set<int> seen;
  for (int screen = 0; screen * 2000 < 65536; ++screen) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    Frame f;
    for (int i = 0; i < 2000; ++i) {
      // 33 screens hold 66000 cells, so the last 464 wrap round to pairs already seen.
      const int pair = (screen * 2000 + i) % 65536;
      seen.insert(pair);
      f.page[static_cast<size_t>(i * 2)] = static_cast<uint8_t>(pair & 0xFF);
      f.page[static_cast<size_t>(i * 2 + 1)] = static_cast<uint8_t>(pair >> 8);
    }
    f.number = screen;  // the blink phase of frames 16-31 hides; both are met
    for (const GlyphSet glyphs : {GlyphSet::kUnicode, GlyphSet::kAscii}) {
      // A fresh renderer for each glyph set has drawn nothing yet, so all 2000 cells must be sent.
      Renderer r(glyphs);
      r.resize(25, 80);
      RecordingPainter p(25, 80);
      ASSERT_TRUE(r.render(f, p));
      EXPECT_EQ(p.puts, 2000);
      EXPECT_TRUE(p.texts.empty());
      for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
          const CellLook look = p.at(y, x).look;
          const uint8_t code = f.code(y, x), attr = f.attr(y, x);
          // Control codes, DEL and the range 0x80-0x9F would be acted on by a terminal instead of
          // filling a cell.
          ASSERT_TRUE(look.glyph >= 0x20 && look.glyph != 0x7F && !(look.glyph >= 0x80 && look.glyph < 0xA0))
              << "code " << int{code};
          EXPECT_EQ(look.fore, attr & 15);
          // Bit 7 is blink, not a brighter background: 0xF1 gives 15 & 7 = 7.
          EXPECT_EQ(look.back, attr >> 4 & 7);
        }
      }
    }
  }
  EXPECT_EQ(seen.size(), 65536u);
}

TEST(Renderer, SendsOnlyWhatChanged) {
  Renderer r;
  r.resize(25, 80);
  RecordingPainter p(25, 80);
  Frame f = blank_frame();
  ASSERT_TRUE(r.render(f, p));
  EXPECT_EQ(p.puts, 2000);
  EXPECT_EQ(p.shows, 1);

  p.reset_counts();
  // A new frame number alone is no change here, as no cell blinks.
  f.number = 1;
  EXPECT_FALSE(r.render(f, p)) << "an unchanged frame";
  EXPECT_EQ(p.puts + p.shows + p.filled, 0);

  set_cell(f, 3, 4, 'A', 0x1E);
  set_cell(f, 24, 79, 201, 0x70);
  f.number = 2;
  EXPECT_TRUE(r.render(f, p));
  EXPECT_EQ(p.puts, 2);
  EXPECT_EQ(p.shows, 1);
  // 0x1E splits into background 1 and foreground 14.
  EXPECT_EQ(p.at(3, 4).look, (CellLook{U'A', 14, 1}));
  EXPECT_EQ(p.at(24, 79).look, (CellLook{U'╔', 0, 7}));

  // A different byte that looks the same is not sent again.
  p.reset_counts();
  // Code 0 is drawn as a blank, the same look as the space it replaces.
  set_cell(f, 0, 0, 0, 0x07);
  EXPECT_FALSE(r.render(f, p));
  EXPECT_EQ(p.puts, 0);

  // The pointer moving over an unchanged page: its old cell and its new.
  f.pointer = PointerCell{10, 20};
  // This render places the pointer; its output is dropped from the counts so that the move below
  // is measured alone.
  ASSERT_TRUE(r.render(f, p));
  p.reset_counts();
  f.pointer = PointerCell{11, 21};
  EXPECT_TRUE(r.render(f, p));
  EXPECT_EQ(p.puts, 2);
  EXPECT_EQ(p.at(10, 20).look, (CellLook{U' ', 7, 0}));
  // The page byte here is still 0x07, so a different value shows that attr() takes the pointer
  // into account.
  EXPECT_NE(f.attr(11, 21), 0x07);
  EXPECT_EQ(p.at(11, 21).look, look_of(' ', f.attr(11, 21), false, GlyphSet::kUnicode));
}

TEST(Renderer, BlinkHidesTheCharacterEvery16Frames) {
  Renderer r;
  r.resize(25, 80);
  RecordingPainter p(25, 80);
  Frame f = blank_frame();
  set_cell(f, 5, 10, 'B', 0x8E);  // yellow, blinking, on black
  set_cell(f, 5, 11, 'b', 0x0E);  // not blinking
  set_cell(f, 5, 12, ' ', 0xF1);  // blinking blank on grey: nothing to hide
  struct Step {
    int64_t frame;
    char32_t shown;
    int puts;
  };
  // The character shows while frame / 16 is even: 15 gives 0, 16 and 31 give 1, 32 gives 2, 48
  // gives 3. One put is due where the phase flips and none within a phase, so the steps depend on
  // their order.
  const Step steps[] = {{0, U'B', 2000}, {15, U'B', 0}, {16, U' ', 1}, {31, U' ', 0}, {32, U'B', 1}, {48, U' ', 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE("frame " + std::to_string(s.frame));
    p.reset_counts();
    f.number = s.frame;
    r.render(f, p);
    EXPECT_EQ(p.at(5, 10).look, (CellLook{s.shown, 14, 0}));
    EXPECT_EQ(p.at(5, 11).look.glyph, U'b');
    EXPECT_EQ(p.at(5, 12).look, (CellLook{U' ', 1, 7})) << "blink leaves the background";
    EXPECT_EQ(p.puts, s.puts);
  }
}

TEST(Renderer, CursorStandsAtTheBiosCursor) {
  struct Case {
    const char* name;
    int rows, cols;
    BiosCursor bios;
    std::optional<TerminalPosition> at;
  };
  const Case cases[] = {
      {"top left", 25, 80, {0, 0}, TerminalPosition{0, 0}},
      {"bottom right", 25, 80, {24, 79}, TerminalPosition{24, 79}},
      {"centred", 31, 100, {10, 20}, TerminalPosition{13, 30}},
      {"below the screen", 25, 80, {25, 0}, std::nullopt},
      {"right of the screen", 25, 80, {3, 80}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer r;
    r.resize(c.rows, c.cols);
    RecordingPainter p(c.rows, c.cols);
    Frame f = blank_frame();
    f.cursor = c.bios;
    r.render(f, p);
    EXPECT_EQ(p.cursor_at, c.at);
  }

  // Moving the cursor alone is output too.
  Renderer r;
  r.resize(25, 80);
  RecordingPainter p(25, 80);
  Frame f = blank_frame();
  r.render(f, p);
  p.reset_counts();
  f.cursor = {7, 8};
  EXPECT_TRUE(r.render(f, p));
  EXPECT_EQ(p.puts, 0);
  EXPECT_EQ(p.shows, 1);
  EXPECT_EQ(p.cursor_at, (TerminalPosition{7, 8}));
}

TEST(Renderer, TheCursorsLinesMakeAnUnderlineABlockOrNone) {
  const struct {
    const char* name;
    std::optional<std::pair<uint8_t, uint8_t>> lines;  // the BIOS's, none for its own underline
    bool shown, block;
  } cases[] = {
      {"the BIOS's underline", std::nullopt, true, false},
      {"the same lines set", std::pair<uint8_t, uint8_t>{6, 7}, true, false},
      {"the lower half", std::pair<uint8_t, uint8_t>{4, 7}, true, true},
      {"the whole cell", std::pair<uint8_t, uint8_t>{0, 7}, true, true},
      {"hidden by bit 5", std::pair<uint8_t, uint8_t>{0x26, 7}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer r;
    r.resize(25, 80);
    RecordingPainter p(25, 80);
    Frame f = blank_frame();
    f.cursor = {3, 4};
    f.cursor_lines = c.lines;
    r.render(f, p);
    EXPECT_EQ(p.cursor_at.has_value(), c.shown);
    EXPECT_EQ(p.cursor_block, c.block);
    // Back to the underline: shown again as one.
    p.reset_counts();
    f.cursor_lines.reset();
    EXPECT_EQ(r.render(f, p), c.block || !c.shown);  // output only where it looked different
    EXPECT_FALSE(p.cursor_block);
    EXPECT_TRUE(p.cursor_at.has_value());
  }
}

TEST(Renderer, BorderColourSurroundsTheCentredScreen) {
  struct Case {
    int rows, cols;
    TerminalPosition origin;
  };
  // The origin is half the spare space rounded down, so an odd row or column goes to the bottom or
  // right: 40 rows leave 15 spare, 7 above and 8 below.
  const Case cases[] = {{30, 100, {2, 10}}, {25, 81, {0, 0}}, {26, 80, {0, 0}}, {40, 80, {7, 0}}, {25, 80, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    Renderer r;
    r.resize(c.rows, c.cols);
    EXPECT_EQ(r.origin(), c.origin);
    RecordingPainter p(c.rows, c.cols);
    // Background 1 differs from border 4, so the check of each position can tell screen from
    // border.
    Frame f = blank_frame(0x1F);
    f.border = 4;
    r.render(f, p);
    for (int y = 0; y < c.rows; ++y) {
      for (int x = 0; x < c.cols; ++x) {
        const bool inside = y >= c.origin.y && y < c.origin.y + 25 && x >= c.origin.x && x < c.origin.x + 80;
        ASSERT_TRUE(p.at(y, x).painted) << y << "," << x;
        EXPECT_EQ(p.at(y, x).look.back, inside ? 1 : 4) << y << "," << x;
      }
    }
    EXPECT_EQ(p.filled, c.rows * c.cols - 2000);

    // A new border colour repaints the border and no cell of the screen.
    p.reset_counts();
    f.border = 14;
    f.number = 1;
    // This holds at 25x80 too, where there is no border to fill and the expected count is 0.
    EXPECT_TRUE(r.render(f, p));
    EXPECT_EQ(p.puts, 0);
    EXPECT_EQ(p.filled, c.rows * c.cols - 2000);
    // In a terminal of exactly 25x80 the last corner is a cell of the page, not border.
    if (c.rows > 25 || c.cols > 80) {
      EXPECT_EQ(p.at(c.rows - 1, c.cols - 1).look.back, 14);
    }
  }
}

TEST(Renderer, SmallTerminalShowsTheSizesNeededAndFound) {
  Renderer r;
  r.resize(20, 60);
  RecordingPainter small(20, 60);
  Frame f = blank_frame(0x1F);
  ASSERT_TRUE(r.render(f, small));
  EXPECT_EQ(small.puts, 0);
  EXPECT_EQ(small.filled, 0);
  std::string all;
  // The notice may be split over several lines, so they are joined before the search.
  for (const std::string& line : small.texts) all += line + " ";
  EXPECT_NE(all.find("80x25"), std::string::npos) << all;
  EXPECT_NE(all.find("60x20"), std::string::npos) << all;
  EXPECT_EQ(small.cursor_at, std::nullopt);

  // The program goes on; the notice is not drawn again.
  small.reset_counts();
  set_cell(f, 0, 0, 'X', 0x1F);
  f.number = 1;
  EXPECT_FALSE(r.render(f, small));
  EXPECT_EQ(small.shows, 0);

  // Large enough again: the whole screen, as it is now.
  r.resize(25, 80);
  // The painter's grid has a fixed size, so the larger terminal needs a new one.
  RecordingPainter large(25, 80);
  ASSERT_TRUE(r.render(f, large));
  EXPECT_EQ(large.clears, 1);
  EXPECT_EQ(large.puts, 2000);
  // The X was written while the notice stood, and must not be lost for having gone undrawn.
  EXPECT_EQ(large.at(0, 0).look.glyph, U'X');
}

TEST(Renderer, ResizeAndRedrawSendEverything) {
  Renderer r;
  r.resize(25, 80);
  // Made as large as the later resize, since the painter throws on a position outside its grid;
  // the first render uses just 25x80 of it.
  RecordingPainter p(30, 90);
  Frame f = blank_frame();
  r.render(f, p);
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step == 0 ? "resize" : "redraw");
    if (step == 0) {
      r.resize(30, 90);
    } else {
      r.redraw();
    }
    p.reset_counts();
    f.number += 1;
    EXPECT_TRUE(r.render(f, p));
    EXPECT_EQ(p.clears, 1);
    EXPECT_EQ(p.puts, 2000);
    EXPECT_EQ(p.filled, 30 * 90 - 2000);
  }
}

TEST(SizeNotice, FitsTheTerminal) {
  // From one row or one column short down to no room at all, where no line may be returned.
  const std::pair<int, int> sizes[] = {{24, 80}, {25, 79}, {20, 60}, {3, 12}, {1, 5}, {10, 1}, {0, 0}};
  for (const auto& [rows, cols] : sizes) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    const std::vector<std::string> lines = size_notice(rows, cols);
    EXPECT_LE(lines.size(), static_cast<size_t>(std::max(rows, 0)));
    // With fewer than three rows an empty notice is accepted.
    if (rows >= 3 && cols >= 1) {
      EXPECT_FALSE(lines.empty());
    }
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<size_t>(cols));
      EXPECT_FALSE(line.empty());
    }
  }
  const std::vector<std::string> lines = size_notice(24, 80);
  // The arguments are rows then columns, but the text gives columns first.
  EXPECT_EQ(lines.front(), "Terminal too small: 80x24.");
}

}  // namespace
}  // namespace vitrine
