/*
 * Builds the escape sequences that set a cell's colours and attributes. sgr_look is the general
 * entry: colour looks go straight to sgr_colours, while monochrome looks are first resolved by
 * monochrome_terminal_cell and then written out. Both paths chain parameters through Sgr and begin
 * with 0, so a sequence does not depend on the attributes set before it.
 */
#include "vitrine/ansi/sgr.hpp"

#include <array>
#include <cstddef>

namespace vitrine::ansi {
namespace {

// The 256-colour index of a colour number, the monochrome looks' searched
// once: a terminal painter asks at every cell it draws.
int cube_index(const Look& look, int colour) {
  if (!look.monochrome()) return nearest_256(colour);
  // Filled on the first call with a monochrome look and then kept. Rows are indexed by the
  // Phosphor value, so the enumerators must stay within 0-2 unless the array grows.
  static const auto kIndex = [] {
    std::array<std::array<int, 16>, 3> t{};
    for (const Phosphor p : {Phosphor::kGreen, Phosphor::kAmber, Phosphor::kWhite}) {
      const Look mono = Look::of(kMda, p);
      for (int c = 0; c < 16; ++c) t[static_cast<size_t>(p)][static_cast<size_t>(c)] = nearest_256_of(mono.rgb(c));
    }
    return t;
  }();
  return kIndex[static_cast<size_t>(look.phosphor())][static_cast<size_t>(colour & 15)];
}

}  // namespace

Sgr& Sgr::add(int parameter) {
  // The separator goes before each parameter but the first, so str() can close the sequence at any
  // point without a trailing semicolon.
  if (!first_) text_ += ';';
  first_ = false;
  text_ += std::to_string(parameter);
  return *this;
}

Sgr& Sgr::direct(int selector, int rgb) {
  return add(selector).add(2).add(rgb >> 16 & 255).add(rgb >> 8 & 255).add(rgb & 255);
}

Sgr& Sgr::indexed(int selector, int index) { return add(selector).add(5).add(index); }

std::string sgr_colours(int fore, int back, ColourDepth depth) {
  Sgr sgr;
  sgr.add(0);
  switch (depth) {
    case ColourDepth::kDirect:
      sgr.direct(38, vga_rgb(fore)).direct(48, vga_rgb(back));
      break;
    case ColourDepth::kCube256:
      sgr.indexed(38, nearest_256(fore)).indexed(48, nearest_256(back));
      break;
    case ColourDepth::kStandard16: {
      const int f = standard_index(fore), b = standard_index(back);
      // Bright colours have their own range, 90-97 and 100-107. PC 14 on 1 maps to ANSI 11 on 4,
      // giving 0;93;44.
      sgr.add(f < 8 ? 30 + f : 90 + f - 8);
      sgr.add(b < 8 ? 40 + b : 100 + b - 8);
      break;
    }
    case ColourDepth::kStandard8:
      // Bold has to follow the 0, which would clear it. PC 14 on 1 gives 0;1;33;44 here; a bright
      // background just loses its brightness.
      if (bright_through_bold(fore, depth)) sgr.add(1);
      sgr.add(30 + (standard_index(fore) & 7));
      sgr.add(40 + (standard_index(back) & 7));
      break;
    case ColourDepth::kMonochrome:
      if (bright_through_bold(fore, depth)) sgr.add(1);
      // Without colours, a background other than black is shown as reverse video.
      if ((back & 15) != 0) sgr.add(7);
      break;
  }
  return sgr.str();
}

MonochromeTerminalCell monochrome_terminal_cell(const Look& look, CellLook cell, ColourDepth depth) {
  MonochromeTerminalCell t;
  t.bold = (cell.fore & 8) != 0;
  t.underline = cell.underline;
  switch (depth) {
    case ColourDepth::kDirect:
      t.fore = packed_rgb(look.rgb(cell.fore));
      t.back = packed_rgb(look.rgb(cell.back));
      break;
    case ColourDepth::kCube256:
      t.fore = cube_index(look, cell.fore);
      t.back = cube_index(look, cell.back);
      break;
    // The 16-colour, 8-colour and monochrome depths share this case: fore and back stay -1, and a
    // lit background becomes reverse.
    default:
      t.reverse = cell.back != 0;
      break;
  }
  return t;
}

std::string sgr_look(const Look& look, CellLook cell, ColourDepth depth) {
  if (!look.monochrome()) return sgr_colours(cell.fore, cell.back, depth);
  const MonochromeTerminalCell t = monochrome_terminal_cell(look, cell, depth);
  Sgr sgr;
  sgr.add(0);
  if (t.bold) sgr.add(1);
  if (t.underline) sgr.add(4);
  if (t.reverse) sgr.add(7);
  // At the other depths no colour parameters are written, so after the reset the terminal's
  // default colours apply.
  if (depth == ColourDepth::kDirect) {
    sgr.direct(38, t.fore).direct(48, t.back);
  } else if (depth == ColourDepth::kCube256) {
    sgr.indexed(38, t.fore).indexed(48, t.back);
  }
  return sgr.str();
}

}  // namespace vitrine::ansi
