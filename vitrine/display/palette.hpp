#pragma once

#include <cstdint>
#include <string>

namespace vitrine {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// What the terminal can show, from best to worst.
enum class ColourDepth {
  kDirect,      // 24-bit colour: the VGA palette exactly
  kCube256,     // the fixed part of the 256-colour palette (16-255)
  kStandard16,  // the 16 colours of the user's theme
  kStandard8,   // 8 colours, bright foregrounds through bold
  kMonochrome,  // no colour: reverse and bold only
};

// The VGA's colour for a PC colour number 0-15 (brown is #AA5500).
Rgb vga_rgb(int colour);

// The 256-colour index nearest to the VGA colour, among 16-255, whose
// colours do not depend on the user's theme.
int nearest_256(int colour);

// The 256-colour index nearest to any colour, among 16-255.
int nearest_256_of(Rgb rgb);

// The ANSI colour (0-15: black red green yellow blue magenta cyan white,
// then the bright ones) that stands for a PC colour.
int standard_index(int colour);

// The colour number a terminal of that depth takes for the PC colour: an
// RGB value packed as 0xRRGGBB for direct colour, -1 for monochrome.
int terminal_colour(int colour, ColourDepth depth);

// Whether the foreground needs bold to look bright at that depth.
bool bright_through_bold(int fore, ColourDepth depth);

// SGR that resets the attributes and sets the PC colours `fore` (0-15) on
// `back` (0-15), e.g. "\x1b[0;38;5;15;48;5;19m".
std::string sgr_colours(int fore, int back, ColourDepth depth);

}  // namespace vitrine
