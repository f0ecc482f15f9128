#pragma once

#include <cstdint>
#include <vector>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/picture/frame_picture.hpp"
#include "vitrine/font/psf_font.hpp"

namespace vitrine {

using picture::FrameLook;
using picture::PixelRect;

// Draws frames as RGBA pixels with the PNG pictures' own code: the same
// fonts, the adapter's look (cell, colours, margin, underline, cursor).
// Redraws only the cells that look different from the last frame and keeps
// track of the part that changed, so that only that needs showing.
class FrameCanvas {
 public:
  // The fonts must be as high as the look's cell lines.
  FrameCanvas(const Look& look, std::vector<font::PsfFont> fonts) : picture_(look, std::move(fonts)) {}

  // The picture of `frame`, 4 bytes a pixel; false when it looks as the
  // last one did and nothing needs drawing.
  bool draw(const Frame& frame) { return draw(FrameLook::of(frame)); }
  bool draw(const FrameLook& look);

  const std::vector<uint8_t>& rgba() const { return rgba_; }
  int width() const { return picture_.picture().width; }
  int height() const { return picture_.picture().height; }
  // The part of the picture the last draw changed (all of it at first).
  PixelRect changed() const { return picture_.changed(); }

 private:
  void copy_rgba();

  picture::FramePicture picture_;
  std::vector<uint8_t> rgba_;
};

}  // namespace vitrine
