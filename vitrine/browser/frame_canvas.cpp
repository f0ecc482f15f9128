#include "vitrine/browser/frame_canvas.hpp"

#include <algorithm>
#include <utility>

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
  look.blink_hidden = vitrine::blink_hidden(frame.number) && any_blinks(look.page);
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

bool FrameCanvas::draw(const FrameLook& look) {
  if (last_ == look) return false;
  headless::Picture next =
      headless::screen_picture(look.page, look.border, fonts_, look_, look.cursor, look.blink_hidden);

  // The rectangle around the pixels that differ from the last picture.
  const bool same_size = next.width == picture_.width && next.height == picture_.height;
  int left = next.width, top = next.height, right = -1, bottom = -1;
  for (int y = 0; y < next.height; ++y) {
    for (int x = 0; x < next.width; ++x) {
      if (same_size && next.at(x, y) == picture_.at(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  changed_ = right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};

  rgba_.resize(next.pixels.size() * 4);
  for (int y = changed_.y; y < changed_.y + changed_.height; ++y) {
    for (int x = changed_.x; x < changed_.x + changed_.width; ++x) {
      const Rgb c = next.rgb_at(x, y);
      uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(next.width) + static_cast<size_t>(x)) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  }
  picture_ = std::move(next);
  last_ = look;
  return changed_.width > 0;
}

}  // namespace vitrine
