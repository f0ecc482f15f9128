#include "pane_screen.hpp"

#include <sstream>

#include "vitrine/ansi/sgr.hpp"

namespace vitrine::test {
namespace {

std::vector<int> parameters(const std::string& s) {
  std::vector<int> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ';')) out.push_back(part.empty() ? 0 : std::stoi(part));
  if (out.empty()) out.push_back(0);
  return out;
}

void apply_sgr(const std::vector<int>& p, PaneCell& pen) {
  PaneColour& fore = pen.fore;
  PaneColour& back = pen.back;
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) {
      pen = PaneCell{};
    } else if (n == 1 || n == 22) {
      pen.bold = n == 1;
    } else if (n == 4 || n == 24) {
      pen.underline = n == 4;
    } else if (n == 7 || n == 27) {
      pen.reverse = n == 7;
    } else if (n == 38 || n == 48) {
      PaneColour& c = n == 38 ? fore : back;
      if (i + 2 < p.size() && p[i + 1] == 5) {
        c = {PaneColour::kIndexed, p[i + 2]};
        i += 2;
      } else if (i + 4 < p.size() && p[i + 1] == 2) {
        c = {PaneColour::kRgb, p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]};
        i += 4;
      }
    } else if (n >= 30 && n <= 37) {
      fore = {PaneColour::kIndexed, n - 30};
    } else if (n >= 90 && n <= 97) {
      fore = {PaneColour::kIndexed, n - 90 + 8};
    } else if (n >= 40 && n <= 47) {
      back = {PaneColour::kIndexed, n - 40};
    } else if (n >= 100 && n <= 107) {
      back = {PaneColour::kIndexed, n - 100 + 8};
    } else if (n == 39) {
      fore = {};
    } else if (n == 49) {
      back = {};
    }
  }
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
  PaneScreen screen;
  PaneCell pen;
  std::vector<PaneCell> line;
  for (size_t i = 0; i < capture.size();) {
    const auto c = static_cast<unsigned char>(capture[i]);
    if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        apply_sgr(parameters(capture.substr(i + 2, end - i - 2)), pen);
      }
      i = end + 1;
    } else if (c == '\n') {
      screen.lines_.push_back(line);
      line.clear();
      ++i;
    } else {
      const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      PaneCell cell = pen;
      cell.glyph = capture.substr(i, len);
      line.push_back(cell);
      i += len;
    }
  }
  if (!line.empty()) screen.lines_.push_back(line);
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
      if (look.monochrome()) {
        const ansi::MonochromeTerminalCell t = ansi::monochrome_terminal_cell(look, shown, depth);
        fore = terminal_pane_colour(t.fore, depth);
        back = terminal_pane_colour(t.back, depth);
        bold = t.bold;
        underline = t.underline;
      }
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
