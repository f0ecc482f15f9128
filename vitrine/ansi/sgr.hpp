#pragma once

#include <string>

#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine::ansi {

// An SGR sequence (ESC [ ... m) built parameter by parameter:
// Sgr().add(0).direct(38, 0xFFFF55).str() is "\x1b[0;38;2;255;255;85m".
class Sgr {
 public:
  Sgr& add(int parameter);
  // A direct colour, `rgb` packed as 0xRRGGBB: 38 selects the foreground,
  // 48 the background.
  Sgr& direct(int selector, int rgb);
  Sgr& direct(int selector, Rgb rgb) { return direct(selector, packed_rgb(rgb)); }
  // A colour of the 256-colour palette, likewise.
  Sgr& indexed(int selector, int index);
  std::string str() const { return text_ + 'm'; }

 private:
  std::string text_ = "\x1b[";
  bool first_ = true;
};

// SGR that resets the attributes and sets the PC colours `fore` (0-15) on
// `back` (0-15), e.g. "\x1b[0;38;5;15;48;5;19m".
std::string sgr_colours(int fore, int back, ColourDepth depth);

// What a terminal shows for a cell of the monochrome look: SGR bold for
// the bright level, underline, and reverse video or the phosphor's colours
// as terminal colours (packed 0xRRGGBB at direct colour, an index at 256
// colours); -1 where the terminal's own colours stand in, with `reverse`
// for dark on light.
struct MonochromeTerminalCell {
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  int fore = -1;
  int back = -1;
};
MonochromeTerminalCell monochrome_terminal_cell(const Look& look, CellLook cell, ColourDepth depth);

// SGR that resets the attributes and sets those of `cell` in `look` at
// that depth: the colours of sgr_colours for a colour look.
std::string sgr_look(const Look& look, CellLook cell, ColourDepth depth);

}  // namespace vitrine::ansi
