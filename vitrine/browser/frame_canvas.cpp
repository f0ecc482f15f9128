#include "vitrine/browser/frame_canvas.hpp"

#include <algorithm>

#include "tools/recording/screen_picture.hpp"
#include "vitrine/display/palette.hpp"

namespace vitrine {
namespace {

constexpr int kCursorTop = 13;
constexpr int kCursorBottom = 14;

}  // namespace

FrameLook FrameLook::of(const Frame& frame) {
  FrameLook look;
  look.page = frame.page;
  if (blink_hidden(frame.number)) {
    for (size_t cell = 0; cell < look.page.size(); cell += 2) {
      if (look.page[cell + 1] & 0x80) look.page[cell] = ' ';
    }
  }
  look.border = frame.border;
  if (cursor_shown(frame.number) && frame.cursor.row < kScreenRows && frame.cursor.col < kScreenCols) {
    look.cursor = frame.cursor;
  }
  return look;
}

FrameLook FrameLook::last_of(const Frame& frame) {
  FrameLook look;
  look.page = frame.page;
  look.border = frame.border;
  return look;
}

bool FrameCanvas::draw(FrameLook look) {
  if (last_ == look) return false;
  if (last_ && last_->page == look.page && last_->border == look.border) {
    // Only the cursor changed: its old cell and its new one.
    changed_ = {};
    const auto add = [&](BiosCursor at) {
      const PixelRect cell{headless::kMargin + at.col * headless::kCellWidth,
                           headless::kMargin + at.row * headless::kCellHeight, headless::kCellWidth,
                           headless::kCellHeight};
      if (changed_.width == 0) {
        changed_ = cell;
        return;
      }
      const int right = std::max(changed_.x + changed_.width, cell.x + cell.width);
      const int bottom = std::max(changed_.y + changed_.height, cell.y + cell.height);
      changed_.x = std::min(changed_.x, cell.x);
      changed_.y = std::min(changed_.y, cell.y);
      changed_.width = right - changed_.x;
      changed_.height = bottom - changed_.y;
    };
    if (last_->cursor) {
      draw_cursor(look, *last_->cursor, false);
      add(*last_->cursor);
    }
    if (look.cursor) {
      draw_cursor(look, *look.cursor, true);
      add(*look.cursor);
    }
  } else {
    picture_ = headless::screen_picture(look.page, look.border, fonts_);
    rgba_.resize(picture_.pixels.size() * 4);
    for (size_t i = 0; i < picture_.pixels.size(); ++i) {
      set_pixel(static_cast<int>(i % static_cast<size_t>(picture_.width)),
                static_cast<int>(i / static_cast<size_t>(picture_.width)), picture_.pixels[i]);
    }
    if (look.cursor) draw_cursor(look, *look.cursor, true);
    changed_ = {0, 0, picture_.width, picture_.height};
  }
  last_ = std::move(look);
  return true;
}

void FrameCanvas::draw_cursor(const FrameLook& look, BiosCursor at, bool shown) {
  const uint8_t fore = look.page[static_cast<size_t>(at.row * kScreenCols + at.col) * 2 + 1] & 15;
  for (int y = kCursorTop; y <= kCursorBottom; ++y) {
    const int py = headless::kMargin + at.row * headless::kCellHeight + y;
    for (int x = 0; x < headless::kCellWidth; ++x) {
      const int px = headless::kMargin + at.col * headless::kCellWidth + x;
      set_pixel(px, py, shown ? fore : picture_.at(px, py));
    }
  }
}

void FrameCanvas::set_pixel(int x, int y, uint8_t colour) {
  const Rgb c = vga_rgb(colour);
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(picture_.width) + static_cast<size_t>(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

}  // namespace vitrine
