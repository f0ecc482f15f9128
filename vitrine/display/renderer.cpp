/*
 * Compares a frame with what the terminal already shows and paints the difference through a
 * Painter. render() looks at the terminal's size first: too small, it paints a notice once;
 * otherwise it draws border, cells and cursor in that order and ends with show() if anything
 * changed. The comparison rests on members that record what was last painted; whole_ overrides
 * them, so whatever makes the terminal's contents unknown has to set it. The render_final
 * functions are const: they paint without comparing and leave that record as it was.
 */
#include "vitrine/display/renderer.hpp"

#include <algorithm>
#include <span>

#include "vitrine/display/blink.hpp"

namespace vitrine {
namespace {

// Words of `paragraph` in lines of at most `width`; longer words are cut.
void wrap(std::string_view paragraph, size_t width, std::vector<std::string>& lines) {
  std::string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    // Without a further space find() gives npos, which min() turns into the paragraph's end; i
    // then lands one past it and the loop stops.
    const size_t end = std::min(paragraph.find(' ', i), paragraph.size());
    std::string_view word = paragraph.substr(i, end - i);
    i = end + 1;
    // The 1 is the space that would join them. At width 20, "Terminal too small:" is 19 long and
    // "60x20." 6, so 26 > 20 starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Each pass takes exactly width characters off, so width must be at least 1 or this would not
    // end; size_notice() returns early for a terminal without rows or columns.
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
}

std::string size_text(int cols, int rows) { return std::to_string(cols) + "x" + std::to_string(rows); }

}  // namespace

std::vector<std::string> size_notice(int rows, int cols) {
  std::vector<std::string> lines;
  if (rows < 1 || cols < 1) return lines;
  const auto width = static_cast<size_t>(cols);
  wrap("Terminal too small: " + size_text(cols, rows) + ".", width, lines);
  wrap("The PC screen needs " + size_text(kScreenCols, kScreenRows) + " (columns x rows).", width, lines);
  wrap("Enlarge the terminal to see it.", width, lines);
  if (lines.size() > static_cast<size_t>(rows)) lines.resize(static_cast<size_t>(rows));
  return lines;
}

void Renderer::resize(int rows, int cols) {
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  whole_ = true;
}

TerminalPosition Renderer::origin() const {
  // An odd row or column left over goes to the bottom or right: 101 columns give x = 21 / 2 = 10,
  // with 11 to the right. A terminal smaller than the screen gives 0.
  return {std::max(0, (rows_ - kScreenRows) / 2), std::max(0, (cols_ - kScreenCols) / 2)};
}

bool Renderer::render(const Frame& frame, Painter& painter) {
  if (!fits()) {
    // Read before draw_notice(), which clears whole_: the notice is painted once, and later frames
    // return false until resize() or redraw().
    const bool drawn = whole_;
    if (whole_) draw_notice(painter);
    last_ = frame;  // so that the screen can come back whole when it fits
    return drawn;
  }
  if (!whole_ && last_ && last_->page == frame.page && last_->border == frame.border && last_->cursor == frame.cursor &&
      last_->cursor_lines == frame.cursor_lines && last_->pointer == frame.pointer &&
      blink_hidden(last_->number) == blink_hidden(frame.number)) {
    return false;
  }
  bool changed = false;
  if (whole_) {
    painter.clear();
    border_shown_ = -1;
    cursor_shown_.reset();
    changed = true;
  }
  if (const uint8_t border = look_.border_colour(frame.border); border_shown_ != border) {
    draw_border(border, painter);
    changed = true;
  }
  // Not short-circuited: draw_cells() has to run even when changed is already true.
  changed |= draw_cells(frame, painter);

  std::optional<TerminalPosition> at;
  const auto lines = look_.cursor_scan_lines(frame.cursor_lines);  // none: hidden
  if (lines && frame.cursor.row < kScreenRows && frame.cursor.col < kScreenCols) {
    const TerminalPosition o = origin();
    at = TerminalPosition{o.y + frame.cursor.row, o.x + frame.cursor.col};
  }
  // Block means more than a quarter of the cell's lines: with 16 lines, 4 scan lines give 16 > 16,
  // false, and 5 give 20 > 16, true. A hidden cursor counts as no block.
  const bool block = lines && (lines->second - lines->first + 1) * 4 > look_.geometry().cell_lines;
  if (block != block_shown_) {
    painter.cursor_style(block);
    block_shown_ = block;
    changed = true;
  }
  if (changed || at != cursor_shown_) {
    painter.cursor(at);
    cursor_shown_ = at;
    painter.show();
    changed = true;
  }
  // Cleared only now, since draw_cells() reads it to decide whether to put every cell.
  whole_ = false;
  last_ = frame;
  return changed;
}

int Renderer::render_final(const Frame& frame, Painter& painter) const {
  const TerminalPosition o = origin();
  for (int y = 0; y < o.y; ++y) painter.fill(y, 0, cols_, look_.border_colour(frame.border));
  for (int row = 0; row < kScreenRows; ++row) render_final_row(frame, row, o.y + row, painter);
  painter.cursor(std::nullopt);
  return o.y + kScreenRows;
}

void Renderer::render_final_row(const Frame& frame, int row, int y, Painter& painter) const {
  // Through the same look as the running frames, blinking text shown.
  const TerminalPosition o = origin();
  const uint8_t border = look_.border_colour(frame.border);
  if (o.x > 0) painter.fill(y, 0, o.x, border);
  for (int col = 0; col < kScreenCols; ++col) {
    painter.put(y, o.x + col, look_.cell(frame.code(row, col), frame.attr(row, col), false, glyphs_));
  }
  if (const int right = o.x + kScreenCols; cols_ > right) painter.fill(y, right, cols_ - right, border);
}

void Renderer::draw_notice(Painter& painter) {
  painter.clear();
  const std::vector<std::string> lines = size_notice(rows_, cols_);
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int x = std::max(0, (cols_ - static_cast<int>(lines[i].size())) / 2);
    painter.text(top + static_cast<int>(i), x, lines[i]);
  }
  painter.cursor(std::nullopt);
  painter.show();
  // border_shown_ and shown_ no longer describe the terminal from here on. That does not matter,
  // as only resize() can make the terminal fit again, and it sets whole_.
  whole_ = false;
  cursor_shown_.reset();
}

void Renderer::draw_border(uint8_t colour, Painter& painter) {
  border_shown_ = colour;
  const TerminalPosition o = origin();
  const int right = o.x + kScreenCols;
  for (int y = 0; y < rows_; ++y) {
    if (y < o.y || y >= o.y + kScreenRows) {
      painter.fill(y, 0, cols_, colour);
      continue;
    }
    if (o.x > 0) painter.fill(y, 0, o.x, colour);
    if (cols_ > right) painter.fill(y, right, cols_ - right, colour);
  }
}

bool Renderer::draw_cells(const Frame& frame, Painter& painter) {
  const bool hidden = blink_hidden(frame.number);
  const bool all = whole_;
  // Cells whose bytes are as last drawn look as they did, but for the
  // blinking ones when the phase has turned: only the others are looked at
  // (a key's answer changes a few).
  const Frame* before = !all && last_ ? &*last_ : nullptr;
  const bool turned = before && blink_hidden(before->number) != hidden;
  // And the pointer's cells, where it was and where it is, when it moved.
  const bool moved = before && before->pointer != frame.pointer;
  // A col of -1 asks about the whole row; once the pointer has moved, both its old and its new
  // cell count.
  const auto pointed = [&](int row, int col) {
    const auto at = [&](const std::optional<PointerCell>& p) {
      return p && p->row == row && (col < 0 || p->col == col);
    };
    return moved && (at(before->pointer) || at(frame.pointer));
  };
  constexpr size_t kRowBytes = kScreenCols * 2;
  const TerminalPosition o = origin();
  bool changed = false;
  for (int row = 0; row < kScreenRows; ++row) {
    const size_t start = static_cast<size_t>(row) * kRowBytes;
    if (before &&
        std::equal(frame.page.begin() + start, frame.page.begin() + start + kRowBytes, before->page.begin() + start) &&
        !(turned && cells_blink(std::span(frame.page).subspan(start, kRowBytes))) && !pointed(row, -1)) {
      continue;
    }
    for (int col = 0; col < kScreenCols; ++col) {
      const size_t at = start + static_cast<size_t>(col) * 2;
      if (before && frame.page[at] == before->page[at] && frame.page[at + 1] == before->page[at + 1] &&
          !(turned && (frame.page[at + 1] & 0x80)) && !pointed(row, col)) {
        continue;
      }
      const CellLook look = look_.cell(frame.code(row, col), frame.attr(row, col), hidden, glyphs_);
      CellLook& shown = shown_[row * kScreenCols + col];
      // Bytes that changed may still look the same and then cost no output. In a whole draw the
      // terminal has just been cleared, so shown_ does not describe it and each cell is put.
      if (!all && look == shown) continue;
      painter.put(o.y + row, o.x + col, look);
      shown = look;
      changed = true;
    }
  }
  return changed;
}

}  // namespace vitrine
