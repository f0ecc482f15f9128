// The SGR sequences of a cell's look, as the terminal and the recordings
// send them.
#include "vitrine/ansi/sgr.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vitrine::ansi {
namespace {

// Parameters come out in the order they were added, joined by semicolons. A direct colour may be
// given packed or as an Rgb: 0xFFFF55 becomes 255;255;85.
TEST(Sgr, ParametersAndColours) {
  struct Case {
    std::string made;
    std::string sgr;
  };
  const Case cases[] = {
      {Sgr().add(0).str(), "\x1b[0m"},
      {Sgr().direct(38, 0xFFFF55).str(), "\x1b[38;2;255;255;85m"},
      {Sgr().direct(48, Rgb{0xAA, 0x55, 0x00}).str(), "\x1b[48;2;170;85;0m"},
      {Sgr().add(0).add(1).indexed(38, 227).indexed(48, 130).str(), "\x1b[0;1;38;5;227;48;5;130m"},
      {Sgr().str(), "\x1b[m"},
  };
  for (const Case& c : cases) {
    // The leading escape character is left out, so that a failure message does not send a live
    // sequence to the terminal.
    SCOPED_TRACE(c.sgr.substr(1));
    EXPECT_EQ(c.made, c.sgr);
  }
}

TEST(Look, MonochromeSgrAtEachDepth) {
  const Look mda = Look::of(kMda);
  // Normal and bright are asked of the look itself, so the expected strings follow the display's
  // shades instead of fixing them here.
  const Rgb n = mda.rgb(7), b = mda.rgb(15);
  auto rgb = [](Rgb c) { return std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b); };
  struct Case {
    uint8_t attr;
    ColourDepth depth;
    std::string sgr;
  };
  // With 256 colours or more the shades are sent as colours; below that only bold, underline and
  // reverse remain. Thus 0x07 at sixteen colours is a bare reset, 0x01 underlines and 0x70
  // reverses.
  const Case cases[] = {
      {0x07, ColourDepth::kDirect, "\x1b[0;38;2;" + rgb(n) + ";48;2;0;0;0m"},
      {0x09, ColourDepth::kDirect, "\x1b[0;1;4;38;2;" + rgb(b) + ";48;2;0;0;0m"},
      {0x70, ColourDepth::kDirect, "\x1b[0;38;2;0;0;0;48;2;" + rgb(n) + "m"},
      {0x07, ColourDepth::kCube256,
       "\x1b[0;38;5;" + std::to_string(nearest_256_of(n)) + ";48;5;" + std::to_string(nearest_256_of({})) + "m"},
      {0x07, ColourDepth::kStandard16, "\x1b[0m"},
      {0x0F, ColourDepth::kStandard8, "\x1b[0;1m"},
      {0x01, ColourDepth::kStandard16, "\x1b[0;4m"},
      {0x70, ColourDepth::kStandard16, "\x1b[0;7m"},
      {0x70, ColourDepth::kMonochrome, "\x1b[0;7m"},
      {0x00, ColourDepth::kMonochrome, "\x1b[0m"},  // not displayed: a blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("attribute " + std::to_string(c.attr) + " depth " + std::to_string(static_cast<int>(c.depth)));
    EXPECT_EQ(sgr_look(mda, mda.cell('A', c.attr, false, GlyphSet::kUnicode), c.depth), c.sgr);
  }
  // On a colour adapter the look must agree with the plain colour pair: 0x1E is foreground 14 on
  // background 1.
  const Look vga;
  EXPECT_EQ(sgr_look(vga, vga.cell('A', 0x1E, false, GlyphSet::kUnicode), ColourDepth::kCube256),
            sgr_colours(14, 1, ColourDepth::kCube256));
}

}  // namespace
}  // namespace vitrine::ansi
