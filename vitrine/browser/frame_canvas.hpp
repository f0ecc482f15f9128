#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/picture/psf_font.hpp"
#include "vitrine/picture/screen_picture.hpp"
#include "vitrine/screen/text_screen.hpp"

namespace vitrine {

// What a frame shows: page 0, the border, whether blinking characters are
// in their hidden phase (only when some cell blinks) and the cursor's cell
// when it is in its shown phase.
struct FrameLook {
  std::array<uint8_t, kPageBytes> page{};
  uint8_t border = 0;
  bool blink_hidden = false;
  std::optional<BiosCursor> cursor;

  static FrameLook of(const Frame& frame);
  // As the screen stays once the program has ended: blinking characters
  // shown, no cursor.
  static FrameLook last_of(const Frame& frame);
  friend bool operator==(const FrameLook&, const FrameLook&) = default;
};

// A rectangle of pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Draws frames as RGBA pixels with the PNG pictures' own code: the same
// fonts, the adapter's look (cell, colours, margin, underline, cursor).
// Redraws only the cells that look different from the last frame and keeps
// track of the part that changed, so that only that needs showing.
class FrameCanvas {
 public:
  // The fonts must be as high as the look's cell lines.
  FrameCanvas(const Look& look, std::vector<picture::PsfFont> fonts)
      : look_(look), fonts_(std::move(fonts)), glyphs_(picture::glyph_table(fonts_)) {}

  // The picture of `frame`, 4 bytes a pixel; false when it looks as the
  // last one did and nothing needs drawing.
  bool draw(const Frame& frame) { return draw(FrameLook::of(frame)); }
  bool draw(const FrameLook& look);

  const std::vector<uint8_t>& rgba() const { return rgba_; }
  int width() const { return picture_.width; }
  int height() const { return picture_.height; }
  // The part of the picture the last draw changed (all of it at first).
  PixelRect changed() const { return changed_; }

 private:
  void draw_all(const FrameLook& look);
  // Redraws the cells that differ from the last look: false if none do.
  bool draw_cells(const FrameLook& look);
  void copy_rgba();

  Look look_;
  std::vector<picture::PsfFont> fonts_;
  picture::GlyphTable glyphs_;  // into fonts_
  std::optional<FrameLook> last_;
  picture::Picture picture_;
  std::vector<uint8_t> rgba_;
  PixelRect changed_;
};

}  // namespace vitrine
