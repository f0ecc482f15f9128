/*
 * Turns the machine's frames into timed pictures, each handed to put() with its changed rectangle,
 * start and duration, and closes the series with finish(). A picture's duration is known only once
 * the next change comes, so show() keeps it pending in picture_, changed_ and start_, and tries
 * new cells out on next_. run_ended() puts the last pending picture.
 */
#include "vitrine/record/animation_writer.hpp"

#include <algorithm>
#include <utility>

#include "vitrine/display/blink.hpp"

namespace vitrine::record {

PixelRect PixelRect::merged(const PixelRect& o) const {
  // An empty rectangle adds nothing. Taken as a point at 0, 0 it would stretch the result to the
  // top left corner.
  if (empty()) return o;
  if (o.empty()) return *this;
  const int left = std::min(x, o.x), top = std::min(y, o.y);
  const int right = std::max(x + width, o.x + o.width), bottom = std::max(y + height, o.y + o.height);
  return {left, top, right - left, bottom - top};
}

AnimationWriter::AnimationWriter(std::vector<font::PsfFont> fonts, const AdapterChoice& adapter, bool cursor,
                                 Nanos unit, int64_t min_units)
    : fonts_(std::move(fonts)), look_(adapter.look()), cursor_(cursor), unit_(unit), min_units_(min_units) {
  // The member is used because the parameter has been moved from, and because glyphs_ will point
  // into these very fonts.
  picture::require_cell_fonts(fonts_, look_.geometry().cell_lines);
  glyphs_ = picture::glyph_table(fonts_);
}

void AnimationWriter::frame_ended(const Machine& pc, int64_t frame, Nanos at) { show(Frame::of(pc, frame), at); }

int64_t AnimationWriter::next_frame_wanted(const Machine& pc, int64_t frame) {
  int64_t next = next_frame_to_show(pc, frame);
  const BiosCursor c = pc.cursor();
  // The cursor's phases are worth waking for only when the cursor is recorded and lies on the
  // screen.
  if (cursor_ && c.row < kScreenRows && c.col < kScreenCols) next = std::min(next, next_cursor_phase(frame));
  return next;
}

void AnimationWriter::run_ended(const Machine& pc) {
  if (finished_) return;
  // Takes in what changed since the last frame shown, before the pending picture is closed.
  show(Frame::of(pc, pc.frame()), pc.now());
  // The last picture also gets its minimum: with min_units_ 2, a start of 10 and an end at 11, it
  // lasts 2 units and finish() gets 12.
  const int64_t duration = std::max(min_units_, units(pc.now()) - start_);
  put(picture_, changed_, start_, duration);
  ++frames_;
  finished_ = true;
  finish(start_ + duration);
}

PixelRect AnimationWriter::cell_rect(int cell) const {
  const PictureGeometry& g = look_.geometry();
  // Cells are numbered row by row: with 80 columns, cell 85 is row 1, column 5.
  const int row = cell / kScreenCols, col = cell % kScreenCols;
  return {g.margin + col * g.cell_width, g.margin + row * g.cell_height(), g.cell_width, g.cell_height()};
}

// Compares pixels, as a cell can be written without looking different, such as a space given
// another foreground colour.
bool AnimationWriter::same_cell(int cell) const {
  const PixelRect r = cell_rect(cell);
  for (int y = r.y; y < r.y + r.height; ++y) {
    const auto at = static_cast<ptrdiff_t>(y) * picture_.width + r.x;
    if (!std::equal(picture_.pixels.begin() + at, picture_.pixels.begin() + at + r.width, next_.pixels.begin() + at)) {
      return false;
    }
  }
  return true;
}

void AnimationWriter::fill_margin(picture::Picture& p, uint8_t colour) const {
  // A band above and below the screen, and one at each side.
  const int w = p.width, h = p.height, m = look_.geometry().margin;
  for (const PixelRect& r : {PixelRect{0, 0, w, m}, PixelRect{0, h - m, w, m}, PixelRect{0, m, m, h - 2 * m},
                             PixelRect{w - m, m, m, h - 2 * m}}) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      std::fill_n(p.pixels.begin() + static_cast<ptrdiff_t>(y) * w + r.x, r.width, colour);
    }
  }
}

void AnimationWriter::show(const Frame& frame, Nanos at) {
  std::optional<BiosCursor> cursor;
  const auto lines = look_.cursor_scan_lines(frame.cursor_lines);
  if (cursor_ && lines && cursor_shown(frame.number) && frame.cursor.row < kScreenRows &&
      frame.cursor.col < kScreenCols) {
    cursor = frame.cursor;
  }
  const bool hidden = blink_hidden(frame.number);
  const uint8_t border = look_.border_colour(frame.border);

  // The first frame is drawn whole and stays pending from unit 0, whatever `at` says. Nothing is
  // put yet.
  if (!border_) {
    picture_ = picture::screen_picture(frame.page, frame.border, fonts_, look_, cursor, hidden, lines);
    next_ = picture_;
    border_ = border;
    changed_ = {0, 0, picture_.width, picture_.height};
    start_ = 0;
    last_ = frame;
    cursor_at_ = cursor;
    cursor_lines_ = lines;
    hidden_ = hidden;
    return;
  }

  // The cells that may look different (those written, those that blink
  // when the phase turns, where the cursor was and is), drawn anew: those
  // whose pixels differ are the change.
  const auto cell_of = [](const std::optional<BiosCursor>& c) { return c ? c->row * kScreenCols + c->col : -1; };
  // No cursor gives -1, which matches no cell.
  const int cursor_cell = cell_of(cursor);
  const bool phase_turned = hidden != hidden_;
  const bool cursor_moved = cursor_at_ != cursor || lines != cursor_lines_;
  const int cursor_was = cell_of(cursor_at_);
  std::vector<int> changed;
  for (int cell = 0; cell < kScreenRows * kScreenCols; ++cell) {
    const auto i = static_cast<size_t>(cell) * 2;
    const uint8_t code = frame.page[i], attr = frame.page[i + 1];
    const bool written = code != last_.page[i] || attr != last_.page[i + 1];
    // Both the old and the new attribute count, so a cell that gains or loses its blinking is
    // covered too.
    if (!written && !(phase_turned && ((attr | last_.page[i + 1]) & 0x80)) &&
        !(cursor_moved && (cell == cursor_cell || cell == cursor_was))) {
      continue;
    }
    picture::draw_screen_cell(next_, glyphs_, look_, code, attr, cell / kScreenCols, cell % kScreenCols,
                              cell == cursor_cell, hidden, lines);
    if (!same_cell(cell)) changed.push_back(cell);
  }
  // next_ has been redrawn by now, so these must follow it even when no pixel changed and the
  // function returns below.
  last_ = frame;
  cursor_at_ = cursor;
  cursor_lines_ = lines;
  hidden_ = hidden;
  if (changed.empty() && border == *border_) return;

  const int64_t now = units(at);
  // With min_units_ 2 and start_ 10, a change at unit 11 joins the pending picture, which still
  // starts at 10. At unit 12 the pending one is put first, with duration 2, and only then altered.
  if (now - start_ >= min_units_) {
    put(picture_, changed_, start_, now - start_);
    ++frames_;
    changed_ = {};
    start_ = now;
  }
  if (border != *border_) {
    // Both pictures get the new margin, as next_ must match picture_ again once the changed cells
    // are copied.
    fill_margin(picture_, border);
    fill_margin(next_, border);
    const int m = look_.geometry().margin;
    // The top and bottom bands are enough: the rectangle around both also covers the sides.
    changed_ = changed_.merged({0, 0, picture_.width, m}).merged({0, picture_.height - m, picture_.width, m});
    border_ = border;
  }
  for (const int cell : changed) {
    const PixelRect r = cell_rect(cell);
    for (int y = r.y; y < r.y + r.height; ++y) {
      const auto i = static_cast<ptrdiff_t>(y) * picture_.width + r.x;
      // Copies only the changed cells, which brings picture_ level with next_ for the comparisons
      // of the next frame.
      std::copy_n(next_.pixels.begin() + i, r.width, picture_.pixels.begin() + i);
    }
    changed_ = changed_.merged(r);
  }
}

}  // namespace vitrine::record
