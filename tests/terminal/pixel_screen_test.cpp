// The terminal host's pixels on made-up terminal sequences: where the
// picture goes, what a changed cell sends, and what is left behind.
#include "vitrine/terminal/internal/pixel_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_fonts.hpp"

namespace vitrine {
namespace {

// Sets just the codes these tests look for and leaves the others at their defaults. Positions are
// written row first and count from 0.
TerminalCodes made_up_codes() {
  TerminalCodes c;
  c.clear = "<clear>";
  c.hide_cursor = "<hide>";
  c.move = [](int y, int x) { return "<at " + std::to_string(y) + " " + std::to_string(x) + ">"; };
  return c;
}

struct Screen {
  std::string out;
  int writes = 0;
  TerminalPainter painter{made_up_codes(), ansi::ColourDepth::kDirect, [this](std::string_view s) {
                            out += s;
                            ++writes;
                          }};
  std::string take() { return std::exchange(out, ""); }
};

Frame blank_frame() {
  Frame f;
  // 0x17 is colour 7 on colour 1, so a blank still has a background that differs from black.
  for (size_t i = 0; i < f.page.size(); i += 2) f.page[i] = ' ', f.page[i + 1] = 0x17;
  f.cursor = BiosCursor{30, 0};  // off the screen
  return f;
}

std::vector<font::PsfFont> fonts() {
  return {font::PsfFont::parse(recording_test::psf2_bytes(recording_test::marker_glyphs(), 8, 16))};
}

size_t count(const std::string& s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != s.npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// 100x40 cells of 8x16 pixels: the VGA's 752x432 at 1x, 94x27 cells.
constexpr CellPixels kCell{8, 16};

TEST(PixelScreen, SixelSendsThePictureWholeThenOnlyTheChangedCellsFromTheirCellsCorner) {
  Screen s;
  PixelScreen pixels(PixelProtocol::kSixel, Look(), fonts(), 7, false);
  ASSERT_TRUE(pixels.resize(40, 100, kCell));
  EXPECT_EQ(pixels.layout(), (PixelLayout{1, 6, 3, 27, 94, kCell})) << "the bottom row kept free";
  Frame f = blank_frame();
  ASSERT_TRUE(pixels.present(f, s.painter));
  std::string out = s.take();
  EXPECT_NE(out.find("<clear>"), std::string::npos);
  EXPECT_NE(out.find("<at 6 3>\x1bP0;1;0q\"1;1;752;432"), std::string::npos) << out.substr(0, 80);
  EXPECT_FALSE(pixels.present(f, s.painter)) << "nothing changed";

  // PC cell (10, 20) is at 196,176 in the picture: from terminal column 3 + 192 / 8.
  f.page[page_offset(PageCell{10, 20})] = 'A';
  ASSERT_TRUE(pixels.present(f, s.painter));
  out = s.take();
  EXPECT_EQ(count(out, "\x1bP"), 1u);
  EXPECT_NE(out.find("<at 17 27>\x1bP0;1;0q\"1;1;13;16#"), std::string::npos) << out;

  pixels.set_traits({.sixel_whole_cells = true});  // as mlterm needs: its two cells across
  f.page[page_offset(PageCell{10, 20})] = 'B';
  ASSERT_TRUE(pixels.present(f, s.painter));
  out = s.take();
  EXPECT_NE(out.find("<at 17 27>\x1bP0;1;0q\"1;1;16;16#"), std::string::npos) << out;

  EXPECT_FALSE(pixels.resize(25, 80, kCell)) << "752x432 is more than 640x400";
  EXPECT_FALSE(pixels.resize(40, 100, std::nullopt)) << "no cell size, no pixels";
}

// konsole paints the rest of a sixel image's last band black, blanks the
// cells it is on, one more across and down where it ends on a cell's edge,
// and drops an older image whose cells a newer one's hold: every image goes
// on whole cells and whole bands, the border cells it blanked are filled
// again.
TEST(PixelScreen, SixelWhereTheTerminalBlanksCellsAndPaintsWholeBands) {
  const TerminalTraits konsole{.kitty_frame_edits = false,
                                .sixel_whole_cells = true,
                                .sixel_whole_bands = true,
                                .sixel_blanks_cells = true};
  constexpr CellPixels kTall{8, 17};
  Screen s;
  s.painter.set_size(30, 100);
  PixelScreen pixels(PixelProtocol::kSixel, Look(), fonts(), 7, true);
  pixels.set_traits(konsole);
  ASSERT_TRUE(pixels.resize(30, 100, kTall));
  // 432 rows on 17-pixel cells: 26 rows, in 28 (two kept free) from row 1.
  EXPECT_EQ(pixels.layout(), (PixelLayout{1, 1, 3, 26, 94, kTall}));
  Frame f = blank_frame();
  ASSERT_TRUE(pixels.present(f, s.painter));
  std::string out = s.take();
  // Its 26 cells' 442 rows, in 74 bands.
  const size_t image = out.find("<at 1 3>\x1bP0;1;0q\"1;1;752;444#");
  ASSERT_NE(image, std::string::npos) << out.substr(0, 200);
  const std::string after = out.substr(out.find("\x1b\\", image));
  EXPECT_NE(after.find("<at 27 3>"), std::string::npos) << "the row below, blanked, filled again";
  for (int row = 1; row <= 26; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_NE(after.find("<at " + std::to_string(row) + " 97>"), std::string::npos) << "the column beyond";
  }
  EXPECT_EQ(after.find("<at 1 3>"), std::string::npos) << "nothing over the picture's cells";

  // PC cell (10, 20), at 196,176: the cells from 192,170 to 208,204, and on to a whole band.
  f.page[page_offset(PageCell{10, 20})] = 'A';
  ASSERT_TRUE(pixels.present(f, s.painter));
  out = s.take();
  EXPECT_NE(out.find("<at 11 27>\x1bP0;1;0q\"1;1;16;36#"), std::string::npos) << out;
  EXPECT_EQ(count(out, "<at "), 1u) << "inside the picture: nothing to fill";

  // Left on the user's screen: the rest of its last cells blank, as around it; no fills.
  pixels.draw_final(f, s.painter);
  s.painter.show();
  out = s.take();
  EXPECT_NE(out.find("<at 1 3>\x1bP0;1;0q\"1;1;752;432#"), std::string::npos) << out.substr(0, 200);
  EXPECT_EQ(count(out, "<at "), 1u);

  // A row more kept below: 27 rows of 16 no longer hold 432 in 28.
  EXPECT_FALSE(pixels.resize(28, 94, kCell));
}

// konsole shows kitty images whole but takes no frame edits: each change
// sends the image again, in its place.
TEST(PixelScreen, KittyWithoutFrameEditsSendsTheImageWholeAgain) {
  Screen s;
  PixelScreen pixels(PixelProtocol::kKitty, Look(), fonts(), 7, true);
  pixels.set_traits({.kitty_frame_edits = false});
  ASSERT_TRUE(pixels.resize(27, 94, kCell));
  Frame f = blank_frame();
  pixels.present(f, s.painter);
  s.take();
  f.page[page_offset(PageCell{10, 20})] = 'A';
  ASSERT_TRUE(pixels.present(f, s.painter));
  const std::string out = s.take();
  EXPECT_EQ(count(out, "a=f"), 0u) << out.substr(0, 200);
  EXPECT_LT(out.find("\x1b_Ga=d,d=I,q=2,i=7"), out.find("<at 0 0>\x1b_Ga=T,q=2,C=1,i=7,")) << out.substr(0, 200);
}

// Without frame edits, a blink alone would cost a whole image and the
// answer after it another: the blink goes in the answer's image, or in one
// image before the host sleeps.
TEST(PixelScreen, KittyWithoutFrameEditsSendsOneImageForTheBlinkAndTheAnswer) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "an answer follows" : "the host sleeps");
    Screen s;
    PixelScreen pixels(PixelProtocol::kKitty, Look(), fonts(), 7, true);
    pixels.set_traits({.kitty_frame_edits = false});
    ASSERT_TRUE(pixels.resize(27, 94, kCell));
    Frame f = blank_frame();
    f.cursor = BiosCursor{0, 0};
    pixels.present(f, s.painter);
    s.take();
    s.writes = 0;

    f.number = 8;  // the cursor's hidden phase
    ASSERT_TRUE(pixels.present(f, s.painter));
    EXPECT_TRUE(pixels.holding());
    if (answered) {
      f.number = 9;
      f.page[page_offset(PageCell{10, 20})] = 'A';
      ASSERT_TRUE(pixels.present(f, s.painter));
    } else {
      pixels.release(s.painter);
    }
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(count(s.take(), "a=T"), 1u) << "one whole image";
    pixels.release(s.painter);
    EXPECT_EQ(s.writes, 1) << "nothing written twice";
  }
}

TEST(PixelScreen, KittyEditsItsImageInPlaceAndDeletesItWhenTakenDown) {
  Screen s;
  PixelScreen pixels(PixelProtocol::kKitty, Look(), fonts(), 7, true);
  ASSERT_TRUE(pixels.resize(27, 94, kCell));
  EXPECT_EQ(pixels.layout(), (PixelLayout{1, 0, 0, 27, 94, kCell})) << "every row: kitty does not scroll";
  Frame f = blank_frame();
  pixels.present(f, s.painter);
  std::string out = s.take();
  EXPECT_NE(out.find("<at 0 0>\x1b_Ga=T,q=2,C=1,i=7,"), std::string::npos) << out.substr(0, 80);

  f.page[page_offset(PageCell{10, 20})] = 'A';
  pixels.present(f, s.painter);
  out = s.take();
  EXPECT_EQ(count(out, "a=T"), 0u);
  EXPECT_NE(out.find("\x1b_Ga=f,q=2,r=1,X=1,i=7,x=196,y=176,f=24,s=9,v=16"), std::string::npos) << out;

  f.border = 4;  // drawn whole, placed anew
  pixels.present(f, s.painter);
  out = s.take();
  EXPECT_LT(out.find("\x1b_Ga=d,d=I,q=2,i=7"), out.find("a=T")) << out.substr(0, 200);

  pixels.take_down(s.painter);
  EXPECT_EQ(s.take(), "\x1b_Ga=d,d=I,q=2,i=7\x1b\\");
  pixels.take_down(s.painter);
  EXPECT_EQ(s.take(), "") << "nothing left to delete";

  EXPECT_EQ(pixels.draw_final(f, s.painter), 27) << "the row below the picture";
  s.painter.show();
  EXPECT_NE(s.take().find("<at 0 0>\x1b_Ga=T"), std::string::npos);
}

// The cursor blinks in the picture; the frame the host catches up to when
// a key comes may differ from the last only in its phase. That cell goes
// out with the key's answer, in one write, or before the host sleeps.
TEST(PixelScreen, TheCursorsBlinkAloneWaitsForTheNextChangesOrTheHostsSleep) {
  struct Case {
    const char* name;
    PixelProtocol protocol;
    std::string cursor_part;  // the cursor's cell, PC cell (0, 0) at 16,16 in the picture
    std::string answer_part;  // PC cell (10, 20) at 196,176
  };
  const Case cases[] = {
      {"sixel", PixelProtocol::kSixel, "<at 7 5>\x1bP", "<at 17 27>\x1bP"},
      {"kitty", PixelProtocol::kKitty, "x=16,y=16,", "x=196,y=176,"},
  };
  for (const Case& c : cases) {
    for (const bool answered : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (answered ? ", an answer follows" : ", the host sleeps"));
      Screen s;
      PixelScreen pixels(c.protocol, Look(), fonts(), 7, false);
      ASSERT_TRUE(pixels.resize(40, 100, kCell));
      Frame f = blank_frame();
      f.cursor = BiosCursor{0, 0};
      pixels.present(f, s.painter);
      s.take();
      s.writes = 0;

      f.number = 8;  // the cursor's hidden phase
      ASSERT_TRUE(pixels.present(f, s.painter));
      EXPECT_EQ(s.writes, 0) << "held";
      EXPECT_TRUE(pixels.holding());
      if (answered) {
        f.number = 9;
        f.page[page_offset(PageCell{10, 20})] = 'A';
        ASSERT_TRUE(pixels.present(f, s.painter));
      } else {
        pixels.release(s.painter);
      }
      EXPECT_EQ(s.writes, 1);
      EXPECT_FALSE(pixels.holding());
      const std::string out = s.take();
      EXPECT_NE(out.find(c.cursor_part), std::string::npos) << out;
      EXPECT_EQ(out.find(c.answer_part) != std::string::npos, answered) << out;
      pixels.release(s.painter);
      EXPECT_EQ(s.writes, 1) << "nothing written twice";

      // The blink with another change is written at once.
      f.number = 16;
      f.page[page_offset(PageCell{10, 20})] = 'B';
      ASSERT_TRUE(pixels.present(f, s.painter));
      EXPECT_EQ(s.writes, 2);
      EXPECT_FALSE(pixels.holding());
    }
  }
}

}  // namespace
}  // namespace vitrine
