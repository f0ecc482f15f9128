/*
 * Turns frames into RGBA pixels, doing work only where the look changed. FrameLook reduces a frame
 * to what can be seen, draw compares it with last_, and either the whole picture or the differing
 * cells are drawn again. Both ways set changed_, which tells copy_rgba what to convert. last_ is
 * replaced only after the cells have been compared with it.
 */
#include "vitrine/browser/frame_canvas.hpp"

#include <algorithm>

namespace vitrine {
namespace {

bool any_blinks(std::span<const uint8_t, kPageBytes> page) {
  for (size_t cell = 1; cell < page.size(); cell += 2) {
    if (page[cell] & 0x80) return true;
  }
  return false;
}

}  // namespace

FrameLook FrameLook::of(const Frame& frame) {
  FrameLook look = last_of(frame);
  // With no blinking cell the phase is left out, so that frames differing only in phase compare
  // equal.
  look.blink_hidden = vitrine::blink_hidden(frame.number) && any_blinks(look.page);
  if (cursor_shown(frame.number) && frame.cursor.row < kScreenRows && frame.cursor.col < kScreenCols) {
    look.cursor = frame.cursor;
  }
  return look;
}

FrameLook FrameLook::last_of(const Frame& frame) {
  FrameLook look;
  look.page = frame.shown_page();
  look.border = frame.border;
  return look;
}

bool FrameCanvas::draw(const FrameLook& look) {
  if (last_ == look) return false;
  // Cells do not cover the margin, so a new border colour needs the whole picture; so does the
  // first look, which has no picture to draw into.
  if (last_ && last_->border == look.border) {
    if (!draw_cells(look)) return false;
  } else {
    draw_all(look);
  }
  last_ = look;
  copy_rgba();
  return true;
}

void FrameCanvas::draw_all(const FrameLook& look) {
  picture_ = picture::screen_picture(look.page, look.border, fonts_, look_, look.cursor, look.blink_hidden);
  changed_ = PixelRect{0, 0, picture_.width, picture_.height};
}

bool FrameCanvas::draw_cells(const FrameLook& look) {
  const FrameLook& last = *last_;
  auto has_cursor = [](const FrameLook& l, int row, int col) {
    return l.cursor && l.cursor->row == row && l.cursor->col == col;
  };
  int left = kScreenCols, top = kScreenRows, right = -1, bottom = -1;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const size_t cell = static_cast<size_t>(row * kScreenCols + col) * 2;
      const uint8_t code = look.page[cell];
      const uint8_t attr = look.page[cell + 1];
      const bool cursor = has_cursor(look, row, col);
      // A cursor moving from column 4 to 5 changes both cells. The blink phase counts only for
      // cells with bit 7 set.
      const bool same = code == last.page[cell] && attr == last.page[cell + 1] &&
                        cursor == has_cursor(last, row, col) &&
                        (!(attr & 0x80) || look.blink_hidden == last.blink_hidden);
      if (same) continue;
      picture::draw_screen_cell(picture_, glyphs_, look_, code, attr, row, col, cursor, look.blink_hidden);
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return false;
  const PictureGeometry& g = look_.geometry();
  // One rectangle spans all changed cells: with a margin of 16 and 8x16 cells, changes at row 2,
  // column 3 and row 5, column 10 give x 40, y 48, width 64 and height 64.
  changed_ = PixelRect{g.margin + left * g.cell_width, g.margin + top * g.cell_height(),
                       (right - left + 1) * g.cell_width, (bottom - top + 1) * g.cell_height()};
  return true;
}

void FrameCanvas::copy_rgba() {
  // While the size stays the same, this keeps the bytes outside changed_ from earlier draws.
  rgba_.resize(picture_.pixels.size() * 4);
  for (int y = changed_.y; y < changed_.y + changed_.height; ++y) {
    for (int x = changed_.x; x < changed_.x + changed_.width; ++x) {
      const Rgb c = picture_.rgb_at(x, y);
      uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(picture_.width) + static_cast<size_t>(x)) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  }
}

}  // namespace vitrine
