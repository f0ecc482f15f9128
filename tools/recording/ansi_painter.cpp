/*
 * Turns drawing calls into terminal escape sequences appended to pending_. at_ and colours_ mirror
 * what the terminal was last told, so move and colours send nothing when it would not change; an
 * empty at_ or a colours_ of -1 means unknown and forces the next one out.
 */
#include "tools/recording/ansi_painter.hpp"

#include "vitrine/display/cp437.hpp"

namespace vitrine::headless {

void AnsiPainter::clear() {
  pending_ += "\x1b[0m\x1b[2J";
  colours_ = -1;
  at_.reset();
}

void AnsiPainter::fill(int y, int x, int width, uint8_t colour) {
  if (width <= 0) return;
  move(y, x);
  colours(colour, colour);
  pending_.append(static_cast<size_t>(width), ' ');
  advance(y, x, width);
}

void AnsiPainter::put(int y, int x, CellLook look) {
  move(y, x);
  colours(look.fore, look.back);
  append_utf8(pending_, look.glyph);
  advance(y, x, 1);
}

void AnsiPainter::text(int y, int x, std::string_view text) {
  move(y, x);
  pending_ += "\x1b[0m";
  colours_ = -1;
  for (const char ch : text) pending_ += (ch >= 0x20 && ch < 0x7F) ? ch : '?';
  advance(y, x, static_cast<int>(text.size()));
}

void AnsiPainter::cursor(std::optional<TerminalPosition> at) {
  if (at) move(at->y, at->x);
  if (cursor_visible_ != at.has_value()) {
    pending_ += at ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = at.has_value();
  }
}

void AnsiPainter::move(int y, int x) {
  if (at_ && at_->y == y && at_->x == x) return;
  pending_ += "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
  at_ = TerminalPosition{y, x};
}

void AnsiPainter::colours(uint8_t fore, uint8_t back) {
  // Foreground 7 on background 1 packs to 7 + 16 = 23; no pair gives -1.
  const int c = fore | back << 4;
  if (c == colours_) return;
  pending_ += sgr_colours(fore, back, depth_);
  colours_ = c;
}

void AnsiPainter::advance(int y, int x, int cells) {
  // After the last column terminals differ on where the cursor is, so the position is forgotten:
  // with 80 columns, a cell at x 79 gives 80 < 80, false.
  if (x + cells < columns_) {
    at_ = TerminalPosition{y, x + cells};
  } else {
    at_.reset();
  }
}

}  // namespace vitrine::headless
