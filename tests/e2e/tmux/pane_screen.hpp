#pragma once

// The cells of a tmux capture-pane -e, and their comparison with frames of
// the emulated PC as the terminal host shows them at a colour depth.

#include <string>
#include <vector>

#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine::test {

struct PaneColour {
  enum Kind { kDefault, kIndexed, kRgb } kind = kDefault;
  int value = 0;
  friend bool operator==(PaneColour, PaneColour) = default;
  std::string describe() const;
};

struct PaneCell {
  std::string glyph;  // UTF-8
  PaneColour fore, back;
  bool bold = false, underline = false, reverse = false;
};

class PaneScreen {
 public:
  // From capture-pane -p -e output; the SGR state runs on across lines.
  static PaneScreen parse(const std::string& capture);

  int rows() const { return static_cast<int>(lines_.size()); }
  // A cell beyond what the line holds is a blank in default colours.
  PaneCell at(int y, int x) const;
  // The glyphs of a line, right-trimmed.
  std::string row_text(int y) const;
  // The first line that starts with `prefix`, or -1.
  int find_row(const std::string& prefix) const;

 private:
  std::vector<std::vector<PaneCell>> lines_;
};

// How a PC colour (0-15) shows in the pane at that depth.
PaneColour pane_colour(int colour, ansi::ColourDepth depth);

// The first difference between the pane, from (top, left), and page 0 of
// the frame as shown at `depth` in `look`, or "" when they agree.
// Blanks are compared by background (and, in the monochrome look,
// underline) alone; blinking cells may show either phase. The monochrome
// look's bold, underline and reverse are compared too.
std::string compare_screen(const PaneScreen& pane, int top, int left, const Frame& frame, const Look& look = Look(),
                           ansi::ColourDepth depth = ansi::ColourDepth::kCube256);

// The first pane cell of the rows x cols from the top left, outside the
// 80x25 screen at (top, left), that is not blank in the border colour, or "".
std::string compare_border(const PaneScreen& pane, int top, int left, int rows, int cols, uint8_t border,
                           ansi::ColourDepth depth = ansi::ColourDepth::kCube256);

}  // namespace vitrine::test
