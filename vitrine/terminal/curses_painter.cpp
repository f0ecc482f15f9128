/*
 * Turns PC cells into curses cells and leaves curses to work out what to send. Drawing calls
 * change only stdscr, and nothing reaches the terminal before show(). Each cell's colours go
 * through pair_for, which looks in the cache by PC colours, then in the map by terminal colours,
 * and only then makes a new pair.
 */
#include "vitrine/terminal/internal/curses_painter.hpp"

namespace vitrine {

ColourDepth detect_depth() {
  // start_color sets COLORS, so it must come before the comparisons. They run from the largest
  // down: 88 colours count as kStandard16.
  if (!has_colors() || start_color() == ERR) return ColourDepth::kMonochrome;
  if (COLORS >= 0x1000000) return ColourDepth::kDirect;
  if (COLORS >= 256) return ColourDepth::kCube256;
  if (COLORS >= 16) return ColourDepth::kStandard16;
  if (COLORS >= 8) return ColourDepth::kStandard8;
  return ColourDepth::kMonochrome;
}

CursesPainter::CursesPainter(ColourDepth depth) : depth_(depth) {
  // -1 marks a combination not yet looked up, since 0 is a valid pair.
  for (auto& row : cache_) row.fill(-1);
}

void CursesPainter::clear() {
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  // Makes the next refresh repaint the whole screen, whatever curses believes is there.
  clearok(curscr, TRUE);
}

void CursesPainter::fill(int y, int x, int width, uint8_t colour) {
  cchar_t blank = cell(U' ', colour, colour);
  mvwhline_set(stdscr, y, x, &blank, width);
}

void CursesPainter::put(int y, int x, CellLook look) {
  const cchar_t c = cell(look.glyph, look.fore, look.back);
  mvwadd_wch(stdscr, y, x, &c);
}

void CursesPainter::text(int y, int x, std::string_view text) {
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, y, x, text.data(), static_cast<int>(text.size()));
}

void CursesPainter::cursor(std::optional<TerminalPosition> at) {
  if (at) wmove(stdscr, at->y, at->x);
  if (cursor_visible_ != at.has_value()) {
    curs_set(at ? 1 : 0);
    cursor_visible_ = at.has_value();
  }
}

void CursesPainter::show() {
  wnoutrefresh(stdscr);
  doupdate();
}

cchar_t CursesPainter::cell(char32_t glyph, int fore, int back) {
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  attr_t attrs = A_NORMAL;
  if (bright_through_bold(fore, depth_)) attrs |= A_BOLD;
  // Without colours, a background other than 0 shows as reverse video: attribute 0x70 is reversed,
  // 0x07 is not.
  if (depth_ == ColourDepth::kMonochrome && back != 0) attrs |= A_REVERSE;
  cchar_t c{};
  setcchar(&c, text, attrs, pair_for(fore, back), nullptr);
  return c;
}

// Colour pairs are made as the screen needs them; should a terminal
// have too few, the rest show in its own colours.
short CursesPainter::pair_for(int fore, int back) {
  int& cached = cache_[fore & 15][back & 15];
  if (cached >= 0) return static_cast<short>(cached);
  if (depth_ == ColourDepth::kMonochrome) return static_cast<short>(cached = 0);
  std::pair<int, int> colours{terminal_colour(fore, depth_), terminal_colour(back, depth_)};
  if (depth_ == ColourDepth::kDirect) {
    // Direct-colour terminfo sends values below 8 as the theme's colours.
    if (colours.first < 8) colours.first = 0x010101;
    if (colours.second < 8) colours.second = 0x010101;
  }
  // PC colours that come to the same terminal colours share one pair, which saves numbers.
  const auto found = pairs_.find(colours);
  if (found != pairs_.end()) return static_cast<short>(cached = found->second);
  // 32767 is the most a short return value can hold.
  if (next_pair_ >= COLOR_PAIRS || next_pair_ > 32767 ||
      init_extended_pair(next_pair_, colours.first, colours.second) == ERR) {
    // Pair 0 is cached too, so a combination that failed is not tried again.
    return static_cast<short>(cached = 0);
  }
  pairs_.emplace(colours, next_pair_);
  return static_cast<short>(cached = next_pair_++);
}

}  // namespace vitrine
