/*
 * Picks how many colours to draw with from what a terminal reports, and turns PC colour numbers
 * into the numbers that terminal takes at that depth. choose_depth settles the depth, and
 * terminal_colour then switches on it to a packed RGB value, a palette index or a reordered ANSI
 * number. The palette matches for the 16 PC colours are worked out at compile time, while
 * nearest_256_of searches at run time.
 */
#include "vitrine/ansi/colour_depth.hpp"

#include <array>
#include <cstdint>

namespace vitrine::ansi {
namespace {

// The xterm palette beyond the theme's 16: a 6x6x6 cube, then 24 greys.
constexpr Rgb xterm_rgb(int index) {
  // The cube's steps are uneven, so they are listed. Index 130 gives i = 114, hence levels 3, 1
  // and 0: 175, 95, 0. Indexes below 16 would give a negative i and must not be passed.
  constexpr std::array<uint8_t, 6> kLevels{0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const auto v = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  const int i = index - 16;
  return {kLevels[i / 36], kLevels[i / 6 % 6], kLevels[i % 6]};
}

// Squared distance is enough, since results are just compared with each other; no square root is
// needed.
constexpr int distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

constexpr int nearest_in_cube(Rgb rgb) {
  int best = 16;
  for (int i = 17; i < 256; ++i) {
    // The strict comparison keeps the lowest index on a tie.
    if (distance(xterm_rgb(i), rgb) < distance(xterm_rgb(best), rgb)) best = i;
  }
  return best;
}

constexpr std::array<int, 16> nearest_table() {
  std::array<int, 16> t{};
  for (int c = 0; c < 16; ++c) t[c] = nearest_in_cube(kVgaColours[c]);
  return t;
}

constexpr std::array<int, 16> kNearest256 = nearest_table();
static_assert(kNearest256[6] == 130, "brown is #af5f00");

int clamp_colour(int colour) { return colour & 15; }

}  // namespace

std::optional<ColourDepth> depth_named(std::string_view name) {
  if (name == "direct" || name == "truecolor" || name == "24bit") return ColourDepth::kDirect;
  if (name == "256") return ColourDepth::kCube256;
  if (name == "16") return ColourDepth::kStandard16;
  if (name == "8") return ColourDepth::kStandard8;
  if (name == "none" || name == "mono" || name == "0") return ColourDepth::kMonochrome;
  return std::nullopt;
}

ColourDepth choose_depth(const ColourFacts& facts) {
  if (const std::optional<ColourDepth> forced = depth_named(facts.forced)) return *forced;
  // Tested before COLORTERM, so a promise of direct colour there does not override an entry with
  // fewer than 8 colours; a forced depth does.
  if (facts.colours < 8) return ColourDepth::kMonochrome;
  if (facts.rgb || facts.colours >= 0x1000000 || facts.colorterm == "truecolor" || facts.colorterm == "24bit") {
    return ColourDepth::kDirect;
  }
  if (facts.colours >= 256) return ColourDepth::kCube256;
  if (facts.colours >= 16) return ColourDepth::kStandard16;
  return ColourDepth::kStandard8;
}

int nearest_256(int colour) { return kNearest256[clamp_colour(colour)]; }

int nearest_256_of(Rgb rgb) { return nearest_in_cube(rgb); }

// The PC numbers its colour bits blue-green-red, ANSI red-green-blue.
int standard_index(int colour) {
  const int c = clamp_colour(colour);
  // Bits 0 and 2 trade places while green and bright stay: PC brown 6 (110) becomes 3 (011), ANSI
  // yellow.
  return (c & 8) | (c & 2) | (c & 1) << 2 | (c & 4) >> 2;
}

int terminal_colour(int colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kDirect:
      return packed_rgb(vga_rgb(colour));
    case ColourDepth::kCube256:
      return nearest_256(colour);
    case ColourDepth::kStandard16:
      return standard_index(colour);
    case ColourDepth::kStandard8:
      // Dropping the bright bit folds 8-15 onto 0-7; for foregrounds bright_through_bold tells the
      // caller to make up for it.
      return standard_index(colour) & 7;
    case ColourDepth::kMonochrome:
      break;
  }
  return -1;
}

bool bright_through_bold(int fore, ColourDepth depth) {
  return (fore & 8) && (depth == ColourDepth::kStandard8 || depth == ColourDepth::kMonochrome);
}

}  // namespace vitrine::ansi
