#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/recording/psf_font.hpp"
#include "tools/recording/screen_picture.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/screen/text_screen.hpp"

namespace vitrine {

// The cursor blinks at twice the rate of blinking characters: shown for 8
// frames, hidden for the next 8.
constexpr bool cursor_shown(int64_t frame) { return frame / 8 % 2 == 0; }

// What a frame shows, once blinking has been applied: page 0 with hidden
// characters blanked, the border, and the cursor's cell when it is shown.
struct FrameLook {
  std::array<uint8_t, kPageBytes> page{};
  uint8_t border = 0;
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

// Draws frames as RGBA pixels with the recordings' own picture code (same
// font, palette and margin as the PNG pictures), the cursor as the VGA
// shows it: scan lines 13 and 14 of its cell in the cell's foreground.
// When only the cursor changed, only its cells are drawn again.
class FrameCanvas {
 public:
  explicit FrameCanvas(std::vector<headless::PsfFont> fonts) : fonts_(std::move(fonts)) {}

  // The picture of `frame`, 4 bytes a pixel; false when it looks as the
  // last one did and nothing needs drawing.
  bool draw(const Frame& frame) { return draw(FrameLook::of(frame)); }
  bool draw(FrameLook look);

  const std::vector<uint8_t>& rgba() const { return rgba_; }
  int width() const { return picture_.width; }
  int height() const { return picture_.height; }
  // The part of the picture the last draw changed.
  PixelRect changed() const { return changed_; }

 private:
  // Lines 13 and 14 of the cursor's cell in the cell's foreground, or, when
  // `shown` is false, as the picture has them.
  void draw_cursor(const FrameLook& look, BiosCursor at, bool shown);
  void set_pixel(int x, int y, uint8_t colour);

  std::vector<headless::PsfFont> fonts_;
  std::optional<FrameLook> last_;
  headless::Picture picture_;  // the screen without the cursor
  std::vector<uint8_t> rgba_;
  PixelRect changed_;
};

}  // namespace vitrine
