#include "vitrine/browser/frame_canvas.hpp"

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
  headless::Picture picture = headless::screen_picture(look.page, look.border, fonts_);
  if (look.cursor) {
    const int row = look.cursor->row;
    const int col = look.cursor->col;
    const uint8_t fore = look.page[static_cast<size_t>(row * kScreenCols + col) * 2 + 1] & 15;
    for (int y = kCursorTop; y <= kCursorBottom; ++y) {
      const int py = headless::kMargin + row * headless::kCellHeight + y;
      for (int x = 0; x < headless::kCellWidth; ++x) {
        const int px = headless::kMargin + col * headless::kCellWidth + x;
        picture.pixels[static_cast<size_t>(py) * static_cast<size_t>(picture.width) + static_cast<size_t>(px)] = fore;
      }
    }
  }

  width_ = picture.width;
  height_ = picture.height;
  std::array<Rgb, 16> palette;
  for (int c = 0; c < 16; ++c) palette[static_cast<size_t>(c)] = vga_rgb(c);
  rgba_.resize(picture.pixels.size() * 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb c = palette[picture.pixels[i] & 15];
    rgba_[i * 4] = c.r;
    rgba_[i * 4 + 1] = c.g;
    rgba_[i * 4 + 2] = c.b;
    rgba_[i * 4 + 3] = 255;
  }
  last_ = std::move(look);
  return true;
}

}  // namespace vitrine
