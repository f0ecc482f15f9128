#pragma once

#include <optional>
#include <string_view>

#include "vitrine/display/palette.hpp"

namespace vitrine::ansi {

// What the terminal can show, from best to worst.
enum class ColourDepth {
  kDirect,      // 24-bit colour: the VGA palette exactly
  kCube256,     // the fixed part of the 256-colour palette (16-255)
  kStandard16,  // the 16 colours of the user's theme
  kStandard8,   // 8 colours, bright foregrounds through bold
  kMonochrome,  // no colour: reverse and bold only
};

// What a terminal says of its colours, gathered by its host.
struct ColourFacts {
  std::string_view forced;     // VITRINE_COLOR: "direct", "256", "16", "8" or "none"; else ignored
  std::string_view colorterm;  // COLORTERM: "truecolor" or "24bit" promise direct colour
  int colours = 0;             // the terminfo entry's colour count (0: none, or no way to set them)
  bool rgb = false;            // the entry's RGB or Tc flag: direct colour
};

// The depth to draw at: the forced one when named; no colour when the
// entry has none; direct colour when the entry or COLORTERM says the
// terminal takes it; else the entry's own count (256, 16 or 8, bright
// foregrounds through bold on 8).
ColourDepth choose_depth(const ColourFacts& facts);

// The depth a VITRINE_COLOR value names, if any.
std::optional<ColourDepth> depth_named(std::string_view name);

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

}  // namespace vitrine::ansi
