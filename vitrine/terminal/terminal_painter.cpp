/*
 * Turns cells, plain text and images into control codes and bytes, gathered in pending_ until
 * show() sends them in one call of out_. It keeps track of where the cursor stands, whether it
 * shows and which pen is set, and leaves out codes that would change nothing. Where that state
 * becomes doubtful it is marked unknown, so that the next drawing sends its codes in full.
 * leave_frame_in_cells() draws a last frame through the same painter and then hands the terminal
 * back.
 */
#include "vitrine/terminal/internal/terminal_painter.hpp"

#include <algorithm>
#include <utility>

#include "vitrine/display/cp437.hpp"

namespace vitrine {

TerminalPainter::TerminalPainter(TerminalCodes codes, ansi::ColourDepth depth, Output out, const Look& look)
    : codes_(std::move(codes)), depth_(depth), look_(look), out_(std::move(out)) {}

void TerminalPainter::set_size(int rows, int cols) {
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  // moves_ is indexed by y x columns + x, so a new size gives its entries other places. The check
  // of the count in move() would miss 24 x 80 turned into 80 x 24, both 1920.
  moves_.clear();
  cursor_.set_columns(cols_);
}

void TerminalPainter::forget() {
  cursor_.lost();
  // Empty equals neither true nor false, so begin_drawing() and cursor() will each send their code
  // again.
  cursor_visible_.reset();
  attrs_known_ = false;
}

void TerminalPainter::begin_drawing() {
  if (cursor_visible_ != false) {
    pending_ += codes_.hide_cursor;
    cursor_visible_ = false;
  }
}

void TerminalPainter::clear() {
  begin_drawing();
  // Many terminals erase with the current background colour, so the attributes go back to normal
  // before the clear code.
  reset_pen();
  pending_ += codes_.clear;
  cursor_.lost();
}

int TerminalPainter::fitting(int y, int x, int width) const {
  if (y < 0 || y >= rows_ || x < 0 || x >= cols_) return 0;
  int n = std::min(width, cols_ - x);
  // Writing the bottom right cell would scroll such a terminal, so it is left out: on 25 x 80, a
  // width of 80 at (24, 0) gives 79.
  if (codes_.last_cell_scrolls && y == rows_ - 1 && x + n == cols_) --n;
  return std::max(n, 0);
}

void TerminalPainter::fill(int y, int x, int width, uint8_t colour) {
  const int n = fitting(y, x, width);
  if (n <= 0) return;
  begin_drawing();
  move(y, x);
  use(pen_of({U' ', colour, colour, false}));
  pending_.append(static_cast<size_t>(n), ' ');
  cursor_.wrote(y, x, n);
}

void TerminalPainter::put(int y, int x, CellLook look) {
  if (fitting(y, x, 1) != 1) return;
  begin_drawing();
  move(y, x);
  use(pen_of(look));
  // Glyphs are printable by construction; a control code would still never pass.
  append_utf8(pending_,
              look.glyph < 0x20 || look.glyph == 0x7F || (look.glyph >= 0x80 && look.glyph < 0xA0) ? U'?' : look.glyph);
  cursor_.wrote(y, x, 1);
}

void TerminalPainter::text(int y, int x, std::string_view text) {
  const int n = fitting(y, x, static_cast<int>(text.size()));
  if (n <= 0) return;
  begin_drawing();
  move(y, x);
  if (!attrs_known_ || pen_ != Pen{}) reset_pen();
  // One byte takes one column here, which keeps n and the tracked cursor right: a two-byte UTF-8
  // character becomes two question marks.
  for (const char ch : text.substr(0, static_cast<size_t>(n))) pending_ += (ch >= 0x20 && ch < 0x7F) ? ch : '?';
  cursor_.wrote(y, x, n);
}

void TerminalPainter::cursor(std::optional<TerminalPosition> at) {
  if (at && fitting(at->y, at->x, 1) != 1) at.reset();
  if (!at) {
    begin_drawing();
    return;
  }
  move(at->y, at->x);
  if (cursor_visible_ != true) {
    pending_ += codes_.show_cursor;
    // Again each time: xterm's cnorm stops the cursor blinking.
    pending_ += cursor_block_ && !codes_.cursor_block.empty() ? codes_.cursor_block : codes_.cursor_shape;
    cursor_visible_ = true;
  }
}

void TerminalPainter::cursor_style(bool block) {
  if (block == cursor_block_) return;
  cursor_block_ = block;
  if (cursor_visible_ == true)
    pending_ += block && !codes_.cursor_block.empty() ? codes_.cursor_block : codes_.cursor_shape;
}

void TerminalPainter::show() {
  if (pending_.empty()) return;
  out_(pending_);
  pending_.clear();
}

void TerminalPainter::give_back() {
  pending_ += codes_.reset;
  pending_ += codes_.colour_reset;
  pending_ += codes_.show_cursor;
  pending_ += codes_.cursor_shape_reset;
  show();
  forget();
}

// Newlines scroll only from the bottom row, one line each, so rows_ of them move the whole screen
// up. The cursor is declared lost first so that the move is sent whatever was tracked.
void TerminalPainter::scroll_away() {
  if (rows_ <= 0) return;
  begin_drawing();
  cursor_.lost();
  move(rows_ - 1, 0);
  pending_.append(static_cast<size_t>(rows_), '\n');
  cursor_.lost();
}

void TerminalPainter::start_line(int y) {
  if (rows_ <= 0) return;
  move(std::min(y, rows_ - 1), 0);
  if (y >= rows_) {
    pending_ += '\n';
    cursor_.moved(rows_ - 1, 0);
  }
}

void TerminalPainter::image(std::optional<TerminalPosition> at, std::string_view bytes) {
  begin_drawing();
  if (at) move(at->y, at->x);
  pending_ += bytes;
  cursor_.lost();
}

void TerminalPainter::move(int y, int x) {
  if (cursor_.is_at(y, x)) return;
  if (codes_.move) {
    // Each place's sequence made once: terminfo's formatting is slow.
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(std::max(cols_, 1)) + static_cast<size_t>(x);
    if (y < 0 || x < 0 || y >= rows_ || x >= cols_) {
      pending_ += codes_.move(y, x);
    } else {
      if (moves_.size() != static_cast<size_t>(rows_) * static_cast<size_t>(cols_)) {
        moves_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), std::string());
      }
      if (moves_[i].empty()) moves_[i] = codes_.move(y, x);
      pending_ += moves_[i];
    }
  }
  cursor_.moved(y, x);
}

TerminalPainter::Pen TerminalPainter::pen_of(CellLook cell) {
  cell.glyph = U' ';  // the pen is the colours' and the underline's alone
  if (last_pen_ && last_pen_->first == cell) return last_pen_->second;
  last_pen_.emplace(cell, made_pen(cell));
  return last_pen_->second;
}

TerminalPainter::Pen TerminalPainter::made_pen(CellLook cell) const {
  if (look_.monochrome()) {
    const ansi::MonochromeTerminalCell t = ansi::monochrome_terminal_cell(look_, cell, depth_);
    return {t.fore, t.back, t.bold, t.reverse, t.underline};
  }
  // At monochrome depth a background with any of its low three bits set is shown by reverse: 7
  // reverses, 0 and 8 do not.
  return {ansi::terminal_colour(cell.fore, depth_), ansi::terminal_colour(cell.back, depth_),
          ansi::bright_through_bold(cell.fore, depth_),
          depth_ == ansi::ColourDepth::kMonochrome && (cell.back & 7) != 0, false};
}

void TerminalPainter::reset_pen() {
  pending_ += codes_.reset;
  attrs_known_ = true;
  pen_ = Pen{};
}

// After reset_pen() the comparisons below start from the default pen and send again what the reset
// took away; without that, ending bold would also lose colours still wanted.
void TerminalPainter::use(const Pen& pen) {
  if (attrs_known_ && pen == pen_) return;
  // Bold, reverse and underline end only with all attributes, and so do
  // the colours of a cell in the terminal's own.
  if (!attrs_known_ || (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse) ||
      (pen_.underline && !pen.underline) || (pen_.fore >= 0 && pen.fore < 0) || (pen_.back >= 0 && pen.back < 0)) {
    reset_pen();
  }
  if (pen.bold && !pen_.bold) pending_ += codes_.bold;
  if (pen.reverse && !pen_.reverse) pending_ += codes_.reverse;
  if (pen.underline && !pen_.underline) pending_ += codes_.underline;
  const bool direct = depth_ == ansi::ColourDepth::kDirect;
  // A terminal colour's sequence made once, as the cursor moves are.
  const auto colour = [&](std::vector<std::string>& made, const std::function<std::string(int)>& code, int c) {
    if (c >= 256 || !code) return code ? code(c) : std::string();
    if (made.empty()) made.resize(256);
    if (made[static_cast<size_t>(c)].empty()) made[static_cast<size_t>(c)] = code(c);
    return made[static_cast<size_t>(c)];
  };
  if (pen.fore != pen_.fore && pen.fore >= 0) {
    pending_ += direct ? ansi::Sgr().direct(38, pen.fore).str() : colour(foregrounds_, codes_.foreground, pen.fore);
  }
  if (pen.back != pen_.back && pen.back >= 0) {
    pending_ += direct ? ansi::Sgr().direct(48, pen.back).str() : colour(backgrounds_, codes_.background, pen.back);
  }
  pen_ = pen;
}

void leave_frame_in_cells(const Renderer& renderer, TerminalPainter& painter, const Frame& frame, int rows) {
  if (renderer.fits()) {
    painter.start_line(renderer.render_final(frame, painter));
  } else {
    // Each row is drawn on the bottom line, then start_line(rows) scrolls it up by one. Here rows
    // has to be the painter's own row count: with a smaller one start_line() would only move the
    // cursor, not scroll.
    for (int row = 0; row < kScreenRows; ++row) {
      renderer.render_final_row(frame, row, rows - 1, painter);
      painter.start_line(rows);
    }
  }
  painter.give_back();
}

}  // namespace vitrine
