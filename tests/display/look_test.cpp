/*
 * Checks how a character and its attribute byte become a CellLook, and how a Look ties an
 * adapter's picture geometry, colours and border together. The monochrome rules are tested first
 * by table, then over all 256 attributes, then in the hidden phase of blinking. After that come
 * the geometry of the four adapters, the blink timing and the palettes. The last test sends a
 * whole frame through a Renderer into a RecordingPainter, to show that the renderer uses the Look
 * it was given.
 */
#include "vitrine/display/look.hpp"

#include <gtest/gtest.h>

#include <string>

#include "recording_painter.hpp"
#include "vitrine/display/renderer.hpp"

namespace vitrine {
namespace {

std::string hex(int attr) {
  char s[8];
  std::snprintf(s, sizeof s, "%02Xh", attr);
  return s;
}

TEST(MonochromeLook, AttributesAsTheMonochromeDisplayShowsThem) {
  struct Case {
    uint8_t attr;
    // Brightness levels: 0 is black, 7 normal, 15 bright. Take 0x19: its low three bits are 1, so
    // it is underlined; bit 3 makes it 15; its background of 1 is ignored. Reverse needs
    // background 7 together with foreground 0, so 0x74 is plain normal on black.
    uint8_t fore, back;
    bool underline;
    bool drawn;  // the character is shown
  };
  const Case cases[] = {
      // Not displayed, whatever the intensity and blink bits.
      {0x00, 0, 0, false, false},
      {0x08, 0, 0, false, false},
      {0x80, 0, 0, false, false},
      {0x88, 0, 0, false, false},
      // Reverse video; intensity adds nothing to a black foreground.
      {0x70, 0, 7, false, true},
      {0x78, 0, 7, false, true},
      {0xF0, 0, 7, false, true},
      // Underline on foreground 1, whatever the background.
      {0x01, 7, 0, true, true},
      {0x09, 15, 0, true, true},
      {0x71, 7, 0, true, true},
      {0x81, 7, 0, true, true},
      {0x19, 15, 0, true, true},
      // Everything else is normal or bright on black.
      {0x07, 7, 0, false, true},
      {0x0F, 15, 0, false, true},
      {0x1F, 15, 0, false, true},
      {0x17, 7, 0, false, true},
      {0x02, 7, 0, false, true},
      {0x74, 7, 0, false, true},
      {0x10, 7, 0, false, true},
      {0x40, 7, 0, false, true},
      {0x77, 7, 0, false, true},
      {0x8F, 15, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.attr));
    // With false for the hidden phase, attributes that have the blink bit, such as 0x81, must
    // still show their character.
    const CellLook look = monochrome_look_of('A', c.attr, false, GlyphSet::kUnicode);
    EXPECT_EQ(look.fore, c.fore);
    EXPECT_EQ(look.back, c.back);
    EXPECT_EQ(look.underline, c.underline);
    EXPECT_EQ(look.glyph, c.drawn ? U'A' : U' ');
  }
}

TEST(MonochromeLook, EveryAttributeGivesOneOfItsThreeLevels) {
  for (int attr = 0; attr < 256; ++attr) {
    SCOPED_TRACE(hex(attr));
    const CellLook look = monochrome_look_of(0xDB, static_cast<uint8_t>(attr), false, GlyphSet::kUnicode);
    EXPECT_TRUE(look.fore == 0 || look.fore == 7 || look.fore == 15);
    EXPECT_TRUE(look.back == 0 || look.back == 7);
    // Bit 3 and the upper four bits play no part: 0x01, 0x09 and 0x71 are all underlined.
    EXPECT_EQ(look.underline, (attr & 7) == 1);
  }
}

TEST(MonochromeLook, BlinkHidesCharacterAndUnderline) {
  struct Case {
    uint8_t attr;
    // Given as glyph, foreground, background, underline. Hiding swaps the glyph for a space and
    // drops the underline but keeps both colours, so a reversed cell stays a light block.
    CellLook hidden;
  };
  const Case cases[] = {
      {0x81, {U' ', 7, 0, false}},   // underline blinks with the character
      {0x89, {U' ', 15, 0, false}},  // bright
      {0xF0, {U' ', 0, 7, false}},   // reverse: a light cell
      {0x01, {U'A', 7, 0, true}},    // no blink bit: shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.attr));
    EXPECT_EQ(monochrome_look_of('A', c.attr, true, GlyphSet::kUnicode), c.hidden);
  }
}

TEST(Look, EachAdapterHasItsPicture) {
  struct Case {
    DisplayProfile profile;
    // Sizes are 80 columns by 25 rows of cells plus 32 for the border: VGA gives 80 * 9 + 32 = 752
    // wide and 25 * 16 + 32 = 432 high.
    int cell_width, cell_height, width, height;
    int cursor_first, cursor_last;
    bool monochrome;
  };
  const Case cases[] = {
      {kCga, 8, 16, 640 + 32, 400 + 32, 6, 7, false},  // 640x200, each line twice
      {kEga, 8, 14, 640 + 32, 350 + 32, 11, 12, false},
      {kVga, 9, 16, 720 + 32, 400 + 32, 13, 14, false},
      {kMda, 9, 14, 720 + 32, 350 + 32, 11, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.name);
    const Look look = Look::of(c.profile);
    const PictureGeometry& g = look.geometry();
    EXPECT_EQ(g.cell_width, c.cell_width);
    EXPECT_EQ(g.cell_height(), c.cell_height);
    EXPECT_EQ(g.width(), c.width);
    EXPECT_EQ(g.height(), c.height);
    EXPECT_EQ(g.cursor_first, c.cursor_first);
    EXPECT_EQ(g.cursor_last, c.cursor_last);
    EXPECT_LT(g.cursor_last, g.cell_lines);
    EXPECT_EQ(g.nine_dots(), c.cell_width == 9);
    EXPECT_EQ(look.monochrome(), c.monochrome);
  }
  EXPECT_EQ(Look().geometry().width(), Look::of(kVga).geometry().width());
  EXPECT_FALSE(Look().monochrome());
}

TEST(Look, TheNinthColumnRepeatsTheEighthForLineDrawingOnly) {
  struct Case {
    uint8_t code;
    bool repeats;
  };
  for (const Case c : {Case{0xBF, false}, Case{0xC0, true}, Case{0xC4, true}, Case{0xCD, true}, Case{0xDB, true},
                       Case{0xDF, true}, Case{0xE0, false}, Case{0xB3, false}, Case{'A', false}, Case{0x00, false}}) {
    SCOPED_TRACE(hex(c.code));
    // The range is 0xC0 to 0xDF, tested at both edges. 0xB3 draws a line as well but lies outside
    // it.
    EXPECT_EQ(ninth_column_repeats(c.code), c.repeats);
  }
}

TEST(Look, CursorBlinksEightFramesOnEightOff) {
  for (int64_t f = 0; f < 48; ++f) {
    SCOPED_TRACE(f);
    // The cursor blinks twice as fast as the characters. At frame 20 the cursor shows, as 20 % 16
    // is 4, while blinking characters are hidden, as 20 % 32 is 20.
    EXPECT_EQ(cursor_shown(f), f % 16 < 8);
    EXPECT_EQ(blink_hidden(f), f % 32 >= 16);
  }
}

TEST(Look, ColoursAndBorderOfEachLook) {
  const Look vga = Look::of(kVga);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(vga.rgb(c), vga_rgb(c)) << c;
  // Only the low four bits of the border value choose the colour, so 0xF9 gives 9.
  EXPECT_EQ(vga.border_colour(0xF9), 9);
  EXPECT_EQ(vga.cell('A', 0x9E, false, GlyphSet::kUnicode), look_of('A', 0x9E, false, GlyphSet::kUnicode));

  for (const Phosphor p : {Phosphor::kGreen, Phosphor::kAmber, Phosphor::kWhite}) {
    SCOPED_TRACE(static_cast<int>(p));
    const Look mda = Look::of(kMda, p);
    EXPECT_EQ(mda.phosphor(), p);
    EXPECT_EQ(mda.border_colour(9), 0);  // no overscan colour
    EXPECT_EQ(mda.rgb(0), (Rgb{0, 0, 0}));
    const Rgb normal = mda.rgb(7), bright = mda.rgb(15);
    EXPECT_GT(normal.r + normal.g + normal.b, 0);
    EXPECT_GT(bright.r + bright.g + bright.b, normal.r + normal.g + normal.b);
    EXPECT_EQ(mda.palette()[7], normal);
  }
  const Rgb green = Look::of(kMda).rgb(7);
  // The tints are checked by the order of their channels, which leaves the exact shades free to
  // change.
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(green.g, green.b);
  const Rgb amber = Look::of(kMda, Phosphor::kAmber).rgb(7);
  EXPECT_GT(amber.r, amber.g);
  EXPECT_GT(amber.g, amber.b);
  EXPECT_EQ(phosphor_named("amber"), Phosphor::kAmber);
  EXPECT_EQ(phosphor_named("green"), Phosphor::kGreen);
  EXPECT_EQ(phosphor_named("white"), Phosphor::kWhite);
  EXPECT_EQ(phosphor_named("blue"), std::nullopt);
}

TEST(Look, TheRendererDrawsInItsLook) {
  Frame f;
  // A cell is two bytes, character then attribute, so offsets 1 and 3 below are the attributes of
  // the first two cells. The others keep 0x1E, which is bright on black here.
  for (size_t i = 0; i < f.page.size(); i += 2) f.page[i] = 'x', f.page[i + 1] = 0x1E;
  f.page[1] = 0x01;
  f.page[3] = 0x70;
  f.border = 4;
  Renderer r(GlyphSet::kUnicode, Look::of(kMda));
  // The 25 by 80 page plus one border cell on each side, so the page's first cell lands at (1, 1)
  // and (0, 0) is border.
  r.resize(27, 82);
  test::RecordingPainter p(27, 82);
  ASSERT_TRUE(r.render(f, p));
  EXPECT_EQ(p.at(1, 1).look, (CellLook{U'x', 7, 0, true}));
  EXPECT_EQ(p.at(1, 2).look, (CellLook{U'x', 0, 7, false}));
  EXPECT_EQ(p.at(1, 3).look, (CellLook{U'x', 15, 0, false}));
  EXPECT_EQ(p.at(0, 0).look.back, 0);  // no border colour
}

}  // namespace
}  // namespace vitrine
