#include "vitrine/browser/frame_canvas.hpp"

namespace vitrine {

bool FrameCanvas::draw(const FrameLook& look) {
  if (!picture_.draw(look)) return false;
  copy_rgba();
  return true;
}

void FrameCanvas::copy_rgba() {
  const picture::Picture& p = picture_.picture();
  const PixelRect changed = picture_.changed();
  rgba_.resize(p.pixels.size() * 4);
  for (int y = changed.y; y < changed.y + changed.height; ++y) {
    for (int x = changed.x; x < changed.x + changed.width; ++x) {
      const Rgb c = p.rgb_at(x, y);
      uint8_t* out = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = 255;
    }
  }
}

}  // namespace vitrine
