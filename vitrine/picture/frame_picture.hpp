#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/font/psf_font.hpp"
#include "vitrine/machine/text_screen.hpp"
#include "vitrine/picture/screen_picture.hpp"

namespace vitrine::picture {

// What a frame shows: page 0, the border, whether blinking characters are
// in their hidden phase (only when some cell blinks) and the cursor's cell
// when it is in its shown phase.
struct FrameLook {
  std::array<uint8_t, kPageBytes> page{};
  uint8_t border = 0;
  bool blink_hidden = false;
  std::optional<BiosCursor> cursor;
  std::optional<std::pair<uint8_t, uint8_t>> cursor_lines;  // as Frame::cursor_lines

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
  friend bool operator==(PixelRect, PixelRect) = default;
};

// The picture of frame after frame, drawn with screen_picture()'s code:
// only the cells that look different from the last frame are redrawn, and
// the part that changed is kept, so that only that needs showing.
class FramePicture {
 public:
  // The fonts must be as high as the look's cell lines.
  FramePicture(const Look& look, std::vector<font::PsfFont> fonts)
      : look_(look), fonts_(std::move(fonts)), glyphs_(glyph_table(fonts_)) {}
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  // False when `look` looks as the last one did and nothing was drawn.
  bool draw(const FrameLook& look);
  // The next draw draws the whole picture.
  void forget() { last_.reset(); }

  const Picture& picture() const { return picture_; }
  // The part of the picture the last draw changed (all of it at first).
  PixelRect changed() const { return changed_; }
  // The same as a few rectangles that hold every changed cell and few
  // others: runs of changed cells in a row (short gaps bridged), runs of
  // the same columns in rows one under the other joined.
  const std::vector<PixelRect>& changed_parts() const { return parts_; }
  const Look& look() const { return look_; }

 private:
  void draw_all(const FrameLook& look);
  // Redraws the cells that differ from the last look: false if none do.
  bool draw_cells(const FrameLook& look);

  Look look_;
  std::vector<font::PsfFont> fonts_;
  GlyphTable glyphs_;  // into fonts_
  std::optional<FrameLook> last_;
  Picture picture_;
  PixelRect changed_;
  std::vector<PixelRect> parts_;
};

}  // namespace vitrine::picture
