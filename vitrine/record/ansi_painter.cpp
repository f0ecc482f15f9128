/*
 * Turns drawing calls into terminal escape sequences gathered in one pending string, leaving out
 * what the terminal already has in force. The drawing methods move the cursor first, and both
 * move() and attributes() compare with remembered state before writing. Any sequence that changes
 * the terminal must therefore update that state too, or later output is skipped wrongly.
 */
#include "vitrine/record/ansi_painter.hpp"

#include "vitrine/display/cp437.hpp"

namespace vitrine::record {

void AnsiPainter::clear() {
  pending_ += "\x1b[0m\x1b[2J";
  shown_attrs_.reset();
  cursor_.lost();
}

void AnsiPainter::fill(int y, int x, int width, uint8_t colour) {
  if (width <= 0) return;
  move(y, x);
  attributes({U' ', colour, colour, false});
  pending_.append(static_cast<size_t>(width), ' ');
  cursor_.wrote(y, x, width);
}

void AnsiPainter::put(int y, int x, CellLook look) {
  move(y, x);
  attributes(look);
  append_utf8(pending_, look.glyph);
  cursor_.wrote(y, x, 1);
}

void AnsiPainter::text(int y, int x, std::string_view text) {
  move(y, x);
  pending_ += "\x1b[0m";
  shown_attrs_.reset();
  for (const char ch : text) pending_ += (ch >= 0x20 && ch < 0x7F) ? ch : '?';
  cursor_.wrote(y, x, static_cast<int>(text.size()));
}

void AnsiPainter::cursor(std::optional<TerminalPosition> at) {
  if (at) move(at->y, at->x);
  // Until the first call `cursor_visible_` is unset and equals neither state, so that call always
  // writes a sequence.
  if (cursor_visible_ != at.has_value()) {
    pending_ += at ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = at.has_value();
  }
}

void AnsiPainter::move(int y, int x) {
  if (cursor_.is_at(y, x)) return;
  // Terminal positions count from 1: y 0, x 5 becomes row 1, column 6.
  pending_ += "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
  cursor_.moved(y, x);
}

void AnsiPainter::attributes(CellLook cell) {
  // Blanked so that cells differing only in their character compare equal and share one SGR
  // sequence.
  cell.glyph = U' ';
  if (cell == shown_attrs_) return;
  pending_ += ansi::sgr_look(look_, cell, depth_);
  shown_attrs_ = cell;
}

}  // namespace vitrine::record
