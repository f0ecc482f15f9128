#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "vitrine/display/cp437.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/display/palette.hpp"
#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

// The colour of the monochrome display's phosphor.
enum class Phosphor {
  kGreen,  // P39, as on IBM's own monochrome display
  kAmber,  // P134
  kWhite,  // P4, "paper white"
};

// "green", "amber" or "white"; nothing for any other name.
std::optional<Phosphor> phosphor_named(std::string_view name);

// How an adapter lays out its 80x25 text picture. Sizes are in pixels of
// the picture drawn, scan lines in the cell's own lines.
struct PictureGeometry {
  int cell_width = 9;     // 8 dots, or 9 with the ninth column rule
  int cell_lines = 16;    // scan lines of a cell: the font's height
  int line_repeat = 1;    // 2 where each scan line is drawn twice to keep the 4:3 shape
  int margin = 16;        // border around the screen
  int cursor_first = 13;  // the BIOS's default cursor, first and last scan line
  int cursor_last = 14;

  bool nine_dots() const { return cell_width == 9; }
  int cell_height() const { return cell_lines * line_repeat; }
  int screen_width() const { return kScreenCols * cell_width; }
  int screen_height() const { return kScreenRows * cell_height(); }
  int width() const { return screen_width() + 2 * margin; }
  int height() const { return screen_height() + 2 * margin; }
};

// In 9-dot cells the ninth column repeats the eighth for the line drawing
// codes C0h-DFh, so that horizontal lines join; for every other code it is
// background.
constexpr bool ninth_column_repeats(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

// The cursor blinks apart from the characters: shown for 8 frames, then
// hidden for 8.
constexpr bool cursor_shown(int64_t frame) { return frame / 8 % 2 == 0; }
// The first frame after `frame` in the cursor's other phase.
constexpr int64_t next_cursor_phase(int64_t frame) { return (frame / 8 + 1) * 8; }

// The monochrome display's look of a cell holding `code` in `attr`, in
// colour numbers for its three levels: 0 black, 7 normal, 15 bright.
// Foreground 0 on background 0 is not displayed (blank, whatever bits 3
// and 7); foreground 0 on background 7 is reverse video, 0 on 7 (bit 3
// adds nothing to a black foreground); everything else is normal, 7 or
// (bit 3) 15 on 0, underlined when the foreground is 1. Bit 7 blinks:
// when `hidden`, character and underline are not drawn.
CellLook monochrome_look_of(uint8_t code, uint8_t attr, bool hidden, GlyphSet glyphs);

// How a display adapter shows its text: the rule for a cell's look, the
// colours of its colour numbers and the geometry of its picture. A colour
// look (cga, ega, vga) gives look_of's colours in the VGA palette; the
// monochrome look (mda) gives monochrome_look_of's in the phosphor's
// colours, and shows no border colour.
class Look {
 public:
  // The VGA's.
  Look() = default;
  // The look of the adapter of that profile (mode 7 is the monochrome one).
  static Look of(const DisplayProfile& profile, Phosphor phosphor = Phosphor::kGreen);

  bool monochrome() const { return monochrome_; }
  Phosphor phosphor() const { return phosphor_; }
  const PictureGeometry& geometry() const { return geometry_; }

  CellLook cell(uint8_t code, uint8_t attr, bool hidden, GlyphSet glyphs) const;
  // The first and last scan lines of its cell that the BIOS's cursor lines
  // cover (INT 10h function 01h's): the monochrome display's are its own;
  // the colour adapters' are those of a CGA's 8-line cell, which the EGA's
  // and VGA's BIOS scale to their taller cells (the underline, 6-7, is
  // 11-12 and 13-14 there; 4-7 the lower half). Nothing when bit 5 of the
  // first hides the cursor or the first comes after the last.
  std::optional<std::pair<int, int>> cursor_scan_lines(uint8_t start, uint8_t end) const;
  // The same for a frame's lines (Frame::cursor_lines): none, the underline.
  std::optional<std::pair<int, int>> cursor_scan_lines(const std::optional<std::pair<uint8_t, uint8_t>>& bios) const {
    return bios ? cursor_scan_lines(bios->first, bios->second)
                : std::pair{geometry_.cursor_first, geometry_.cursor_last};
  }
  // The colour shown around the screen for a colour-select value.
  uint8_t border_colour(uint8_t colour_select) const;
  // The colour of a colour number 0-15.
  Rgb rgb(int colour) const;
  std::array<Rgb, 16> palette() const;

 private:
  bool monochrome_ = false;
  Phosphor phosphor_ = Phosphor::kGreen;
  PictureGeometry geometry_{};
};

}  // namespace vitrine
