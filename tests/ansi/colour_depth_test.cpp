/*
 * Checks how the sixteen PC colours reach a terminal that may show millions of colours, 256, 16, 8
 * or none. One table of expected values drives the test of single colours; two more tables cover
 * the whole escape sequence for a foreground and background pair, and the choice of a depth from
 * what is known about the terminal. The cases share no state, and each names itself in a trace, so
 * a failure shows which row broke.
 */
#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/ansi/sgr.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vitrine::ansi {
namespace {

// One PC colour and what it becomes. The PC counts blue as 1 and red as 4, the ANSI order the
// other way round, so colour 1 has ansi 4 and colour 4 has ansi 1, while green stays 2. For
// index256, colour 6 (AA 55 00) lies nearest to cube levels 3, 1, 0, and 16 + 36*3 + 6*1 + 0 =
// 130.
struct ColourCase {
  int colour;
  Rgb rgb;
  int index256;
  int ansi;
};

// Nearest by squared RGB distance among the theme-independent 16-255.
constexpr ColourCase kColours[] = {
    {0, {0x00, 0x00, 0x00}, 16, 0},    {1, {0x00, 0x00, 0xAA}, 19, 4},    {2, {0x00, 0xAA, 0x00}, 34, 2},
    {3, {0x00, 0xAA, 0xAA}, 37, 6},    {4, {0xAA, 0x00, 0x00}, 124, 1},   {5, {0xAA, 0x00, 0xAA}, 127, 5},
    {6, {0xAA, 0x55, 0x00}, 130, 3},   {7, {0xAA, 0xAA, 0xAA}, 248, 7},   {8, {0x55, 0x55, 0x55}, 240, 8},
    {9, {0x55, 0x55, 0xFF}, 63, 12},   {10, {0x55, 0xFF, 0x55}, 83, 10},  {11, {0x55, 0xFF, 0xFF}, 87, 14},
    {12, {0xFF, 0x55, 0x55}, 203, 9},  {13, {0xFF, 0x55, 0xFF}, 207, 13}, {14, {0xFF, 0xFF, 0x55}, 227, 11},
    {15, {0xFF, 0xFF, 0xFF}, 231, 15},
};

TEST(Palette, EachPcColour) {
  for (const ColourCase& c : kColours) {
    SCOPED_TRACE("colour " + std::to_string(c.colour));
    EXPECT_EQ(vga_rgb(c.colour), c.rgb);
    EXPECT_EQ(nearest_256(c.colour), c.index256);
    EXPECT_EQ(standard_index(c.colour), c.ansi);
    // A direct colour is packed as 0xRRGGBB: colour 6 gives 0xAA5500.
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::kDirect), c.rgb.r << 16 | c.rgb.g << 8 | c.rgb.b);
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::kCube256), c.index256);
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::kStandard16), c.ansi);
    // Eight colours have no bright half, so the top bit is lost: colour 14 is ansi 11, and 11 & 7
    // = 3. The bright_through_bold check below covers how colours 8-15 are still told apart.
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::kStandard8), c.ansi & 7);
    // -1 stands for no colour at all, since 0 is already black.
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::kMonochrome), -1);
    EXPECT_EQ(bright_through_bold(c.colour, ColourDepth::kStandard8), c.colour >= 8);
    EXPECT_FALSE(bright_through_bold(c.colour, ColourDepth::kCube256));
  }
}

TEST(Palette, SgrForEachDepth) {
  struct Case {
    ColourDepth depth;
    int fore, back;
    const char* sgr;
  };
  // Every sequence starts with 0, so nothing of an earlier look carries over. Colour 14 on 1 is
  // 93;44 with sixteen colours (ansi 11 is 90 + 3, ansi 4 is 40 + 4) and 1;33;44 with eight, where
  // bold stands in for brightness. Without colours, 15 on 1 is left with bold and reverse.
  const Case cases[] = {
      {ColourDepth::kDirect, 14, 6, "\x1b[0;38;2;255;255;85;48;2;170;85;0m"},
      {ColourDepth::kCube256, 14, 6, "\x1b[0;38;5;227;48;5;130m"},
      {ColourDepth::kCube256, 0, 7, "\x1b[0;38;5;16;48;5;248m"},
      {ColourDepth::kStandard16, 14, 1, "\x1b[0;93;44m"},
      {ColourDepth::kStandard16, 4, 9, "\x1b[0;31;104m"},
      {ColourDepth::kStandard8, 14, 1, "\x1b[0;1;33;44m"},
      {ColourDepth::kStandard8, 6, 0, "\x1b[0;33;40m"},
      {ColourDepth::kMonochrome, 15, 1, "\x1b[0;1;7m"},
      {ColourDepth::kMonochrome, 7, 0, "\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.depth)) + ": " + std::to_string(c.fore) + " on " +
                 std::to_string(c.back));
    EXPECT_EQ(sgr_colours(c.fore, c.back, c.depth), c.sgr);
  }
}

// The rows pin down an order of precedence. A known override wins over everything, even on an
// entry without colours; next, an entry with no colours stays monochrome whatever COLORTERM says;
// then truecolor, 24bit, the RGB flag or a huge colour count give direct colour; otherwise the
// count decides. A count of 88 falls back to sixteen, as an index such as 130 would not exist
// there.
TEST(Palette, DepthChosenFromWhatTheTerminalSays) {
  struct Case {
    const char* name;
    ColourFacts facts;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"256-colour entry", {"", "", 256, false}, ColourDepth::kCube256},
      {"256-colour entry, COLORTERM truecolor", {"", "truecolor", 256, false}, ColourDepth::kDirect},
      {"8-colour entry, COLORTERM 24bit", {"", "24bit", 8, false}, ColourDepth::kDirect},
      {"COLORTERM of another meaning", {"", "yes", 256, false}, ColourDepth::kCube256},
      {"entry with RGB", {"", "", 256, true}, ColourDepth::kDirect},
      {"direct-colour entry", {"", "", 0x1000000, false}, ColourDepth::kDirect},
      {"88 colours", {"", "", 88, false}, ColourDepth::kStandard16},
      {"16 colours", {"", "", 16, false}, ColourDepth::kStandard16},
      {"8 colours", {"", "", 8, false}, ColourDepth::kStandard8},
      {"no colours", {"", "", 0, false}, ColourDepth::kMonochrome},
      {"no colours, whatever COLORTERM says", {"", "truecolor", 0, false}, ColourDepth::kMonochrome},
      {"forced direct", {"direct", "", 8, false}, ColourDepth::kDirect},
      {"forced 256 on a truecolor terminal", {"256", "truecolor", 256, true}, ColourDepth::kCube256},
      {"forced 16", {"16", "", 256, false}, ColourDepth::kStandard16},
      {"forced 8", {"8", "truecolor", 256, false}, ColourDepth::kStandard8},
      {"forced none", {"none", "truecolor", 256, true}, ColourDepth::kMonochrome},
      {"forced colour on an entry without", {"256", "", 0, false}, ColourDepth::kCube256},
      {"unknown override ignored", {"lots", "", 256, false}, ColourDepth::kCube256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choose_depth(c.facts), c.depth);
  }
}

}  // namespace
}  // namespace vitrine::ansi
