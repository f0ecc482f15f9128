#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/recording/psf_font.hpp"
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

// Draws frames as RGBA pixels with the recordings' own picture code (same
// font, palette and margin as the PNG pictures), the cursor as the VGA
// shows it: scan lines 13 and 14 of its cell in the cell's foreground.
class FrameCanvas {
 public:
  explicit FrameCanvas(std::vector<headless::PsfFont> fonts) : fonts_(std::move(fonts)) {}

  // The picture of `frame`, 4 bytes a pixel; false when it looks as the
  // last one did and nothing needs drawing.
  bool draw(const Frame& frame) { return draw(FrameLook::of(frame)); }
  bool draw(FrameLook look);

  const std::vector<uint8_t>& rgba() const { return rgba_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::vector<headless::PsfFont> fonts_;
  std::optional<FrameLook> last_;
  std::vector<uint8_t> rgba_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace vitrine
