/*
 * Turns the escape-coded text of a pane capture into a grid of cells, and checks that grid against
 * what an emulated PC screen should look like. Parsing replays the capture through an in-memory
 * libvterm terminal, then copies each cell's glyph, colours and attributes out, so the result
 * outlives that terminal. The comparisons map PC colours to the terminal's numbers at the given
 * colour depth and read the grid through a bounds-checked accessor. They stop at the first
 * mismatch and return it as text, an empty string meaning agreement.
 */
#include "pane_screen.hpp"

#include <vterm.h>

#include <algorithm>
#include <memory>

#include "vitrine/ansi/sgr.hpp"

namespace vitrine::test {
namespace {

// How libvterm holds a colour, as the pane's cell reports it.
PaneColour pane_colour_of(VTermColor c, bool fore) {
  // The default flags are tested first because libvterm sets them beside the colour's indexed or
  // RGB type; tested later, a default colour would be taken for an explicit one.
  if (fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return {};
  if (VTERM_COLOR_IS_INDEXED(&c)) return {PaneColour::kIndexed, c.indexed.idx};
  // Packed with red highest, so 170, 85, 0 becomes 0xAA5500, or 11162880; expected direct colours
  // must be packed alike to compare equal.
  return {PaneColour::kRgb, c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue};
}

std::string utf8_of(char32_t c) {
  std::string s;
  append_utf8(s, c);
  return s;
}

// A terminal colour number as the pane reports it: -1 is the terminal's own.
PaneColour terminal_pane_colour(int colour, ansi::ColourDepth depth) {
  if (colour < 0) return {};
  return {depth == ansi::ColourDepth::kDirect ? PaneColour::kRgb : PaneColour::kIndexed, colour};
}

std::string where(int y, int x) { return "at line " + std::to_string(y) + ", column " + std::to_string(x); }

}  // namespace

std::string PaneColour::describe() const {
  switch (kind) {
    case kDefault:
      return "default";
    case kIndexed:
      return "colour " + std::to_string(value);
    case kRgb:
      return "rgb " + std::to_string(value);
  }
  return "?";
}

PaneScreen PaneScreen::parse(const std::string& capture) {
  // libvterm's terminal plays the capture, each line from its start; wide
  // enough that no line wraps, a row more than there are lines.
  std::string played;
  int lines = 0;
  size_t longest = 0, length = 0;
  for (const char c : capture) {
    if (c == '\n') {
      played += "\r\n";
      ++lines;
      // Lengths count bytes, escape sequences included, so the width is generous rather than
      // exact: "a\nbcd" gives a longest line of 3 and 4 columns.
      longest = std::max(longest, length);
      length = 0;
    } else {
      played += c;
      ++length;
    }
  }
  // A last line without its newline still counts: "a\nb" and "a\nb\n" both give 2 lines, and an
  // empty capture gives 0.
  if (!capture.empty() && capture.back() != '\n') ++lines;
  const int cols = static_cast<int>(std::max(longest, length)) + 1;
  // The spare row takes the cursor after a final newline; without it the terminal would scroll and
  // lose the first line.
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt(vterm_new(lines + 1, cols), vterm_free);
  vterm_set_utf8(vt.get(), 1);
  VTermScreen* terminal = vterm_obtain_screen(vt.get());
  vterm_screen_reset(terminal, 1);
  vterm_input_write(vt.get(), played.data(), played.size());
  PaneScreen screen;
  for (int y = 0; y < lines; ++y) {
    std::vector<PaneCell>& line = screen.lines_.emplace_back();
    for (int x = 0; x < cols; ++x) {
      VTermScreenCell c{};
      vterm_screen_get_cell(terminal, VTermPos{y, x}, &c);
      if (c.chars[0] == static_cast<uint32_t>(-1)) continue;  // the right half of a wide glyph
      // A cell never written holds 0 and becomes a space, so erased and printed blanks compare
      // equal. Only the first code point is kept, without combining marks.
      line.push_back({c.chars[0] == 0 ? " " : utf8_of(static_cast<char32_t>(c.chars[0])), pane_colour_of(c.fg, true),
                      pane_colour_of(c.bg, false), c.attrs.bold != 0, c.attrs.underline != 0, c.attrs.reverse != 0});
    }
  }
  return screen;
}

PaneCell PaneScreen::at(int y, int x) const {
  if (y < 0 || y >= rows()) return {" ", {}, {}};
  const auto& line = lines_[static_cast<size_t>(y)];
  if (x < 0 || x >= static_cast<int>(line.size())) return {" ", {}, {}};
  return line[static_cast<size_t>(x)];
}

std::string PaneScreen::row_text(int y) const {
  std::string s;
  if (y >= 0 && y < rows()) {
    for (const PaneCell& c : lines_[static_cast<size_t>(y)]) s += c.glyph;
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int PaneScreen::find_row(const std::string& prefix) const {
  for (int y = 0; y < rows(); ++y) {
    if (row_text(y).starts_with(prefix)) return y;
  }
  return -1;
}

PaneColour pane_colour(int colour, ansi::ColourDepth depth) {
  return terminal_pane_colour(ansi::terminal_colour(colour, depth), depth);
}

std::string compare_screen(const PaneScreen& pane, int top, int left, const Frame& frame, const Look& look,
                           ansi::ColourDepth depth) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const PaneCell cell = pane.at(top + row, left + col);
      const uint8_t code = frame.code(row, col), attr = frame.attr(row, col);
      const CellLook shown = look.cell(code, attr, false, GlyphSet::kUnicode);
      const std::string glyph = utf8_of(shown.glyph);
      PaneColour fore = pane_colour(shown.fore, depth);
      PaneColour back = pane_colour(shown.back, depth);
      bool bold = false, underline = false;
      // The monochrome look replaces both colours worked out above and is the only one to set
      // expected bold and underline.
      if (look.monochrome()) {
        const ansi::MonochromeTerminalCell t = ansi::monochrome_terminal_cell(look, shown, depth);
        fore = terminal_pane_colour(t.fore, depth);
        back = terminal_pane_colour(t.back, depth);
        bold = t.bold;
        underline = t.underline;
      }
      // Bit 7 of the attribute is taken as blink: such a cell may be caught in its hidden phase,
      // so a space passes for its glyph, but the background must still match.
      const bool blinks = (attr & 0x80) != 0;
      const bool blank = glyph == " ";
      const bool glyph_ok = cell.glyph == glyph || (blinks && cell.glyph == " ");
      const bool fore_ok = blank || cell.glyph == " " || cell.fore == fore;
      const bool attrs_ok = !look.monochrome() || ((blank || cell.glyph == " " || cell.bold == bold) &&
                                                   (cell.underline == underline || blinks) && !cell.reverse);
      if (!glyph_ok || !fore_ok || cell.back != back || !attrs_ok) {
        const auto attrs = [](bool b, bool u) { return std::string(b ? " bold" : "") + (u ? " underlined" : ""); };
        return "PC row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) + " " +
               where(top + row, left + col) + ": shows '" + cell.glyph + "' " + cell.fore.describe() + " on " +
               cell.back.describe() + attrs(cell.bold, cell.underline) + (cell.reverse ? " reversed" : "") +
               ", expected '" + glyph + "' " + fore.describe() + " on " + back.describe() + attrs(bold, underline);
      }
    }
  }
  return "";
}

std::string compare_border(const PaneScreen& pane, int top, int left, int rows, int cols, uint8_t border,
                           ansi::ColourDepth depth) {
  const PaneColour expected = pane_colour(border, depth);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      if (y >= top && y < top + kScreenRows && x >= left && x < left + kScreenCols) continue;
      // Cells the capture does not hold come back with the default background, so a line cut short
      // fails here unless the border itself maps to the default.
      const PaneCell cell = pane.at(y, x);
      if (cell.glyph != " " || cell.back != expected) {
        return where(y, x) + ": '" + cell.glyph + "' on " + cell.back.describe() + ", expected the border, " +
               expected.describe();
      }
    }
  }
  return "";
}

}  // namespace vitrine::test
