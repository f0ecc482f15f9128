/*
 * Turns a display profile into the geometry, cell looks and colours a host draws with. Look::of
 * picks the geometry by the profile's name and sets the monochrome flag, on which the cell, border
 * and colour lookups then branch. The colour numbers a cell look carries become real colours
 * through rgb, from which the palette is also built.
 */
#include "vitrine/display/look.hpp"

#include <algorithm>

namespace vitrine {
namespace {

// Each adapter's text picture: CGA 640x200 shown with doubled lines,
// EGA 640x350, VGA 720x400, MDA 720x350.
constexpr PictureGeometry kCgaPicture{8, 8, 2, 16, 6, 7};
constexpr PictureGeometry kEgaPicture{8, 14, 1, 16, 11, 12};
constexpr PictureGeometry kVgaPicture{9, 16, 1, 16, 13, 14};
constexpr PictureGeometry kMdaPicture{9, 14, 1, 16, 11, 12};

// The normal and bright levels of each phosphor (black is black on every one).
struct PhosphorLevels {
  Rgb normal, bright;
};

constexpr PhosphorLevels levels(Phosphor p) {
  switch (p) {
    case Phosphor::kAmber:
      return {{0xC8, 0x82, 0x00}, {0xFF, 0xC0, 0x30}};
    case Phosphor::kWhite:
      return {{0xB4, 0xB4, 0xAC}, {0xFF, 0xFF, 0xF6}};
    case Phosphor::kGreen:
      break;
  }
  return {{0x20, 0xB0, 0x28}, {0x70, 0xFF, 0x70}};
}

}  // namespace

std::optional<Phosphor> phosphor_named(std::string_view name) {
  if (name == "green") return Phosphor::kGreen;
  if (name == "amber") return Phosphor::kAmber;
  if (name == "white") return Phosphor::kWhite;
  return std::nullopt;
}

CellLook monochrome_look_of(uint8_t code, uint8_t attr, bool hidden, GlyphSet glyphs) {
  const int fore = attr & 7;
  const int back = attr >> 4 & 7;
  // Bits 3 and 7 are already masked off, so 00h, 08h, 80h and 88h all end here.
  if (fore == 0 && back == 0) return {U' ', 0, 0, false};
  const bool blank = (attr & 0x80) && hidden;
  const char32_t glyph = blank ? U' ' : cp437_glyph(code, glyphs);
  if (fore == 0 && back == 7) return {glyph, 0, 7, false};
  // Backgrounds other than reverse video's are dropped: 1Fh gives 15 on 0, and 09h gives 15 on 0
  // with an underline.
  return {glyph, static_cast<uint8_t>(attr & 8 ? 15 : 7), 0, fore == 1 && !blank};
}

Look Look::of(const DisplayProfile& profile, Phosphor phosphor) {
  Look look;
  if (profile.name == kMda.name) {
    look.monochrome_ = true;
    look.phosphor_ = phosphor;
    look.geometry_ = kMdaPicture;
  } else if (profile.name == kCga.name) {
    look.geometry_ = kCgaPicture;
  } else if (profile.name == kEga.name) {
    look.geometry_ = kEgaPicture;
  } else {
    // A profile with any other name gets the VGA picture.
    look.geometry_ = kVgaPicture;
  }
  return look;
}

CellLook Look::cell(uint8_t code, uint8_t attr, bool hidden, GlyphSet glyphs) const {
  return monochrome_ ? monochrome_look_of(code, attr, hidden, glyphs) : look_of(code, attr, hidden, glyphs);
}

uint8_t Look::border_colour(uint8_t colour_select) const { return monochrome_ ? 0 : colour_select & 15; }

Rgb Look::rgb(int colour) const {
  if (!monochrome_) return vga_rgb(colour);
  const int c = colour & 15;
  if (c == 0) return {};
  return c & 8 ? levels(phosphor_).bright : levels(phosphor_).normal;
}

std::array<Rgb, 16> Look::palette() const {
  std::array<Rgb, 16> p;
  for (int c = 0; c < 16; ++c) p[static_cast<size_t>(c)] = rgb(c);
  return p;
}

std::optional<std::pair<int, int>> Look::cursor_scan_lines(uint8_t start, uint8_t end) const {
  if (start & 0x20) return std::nullopt;
  int first = start & 0x1F;
  int last = end & 0x1F;
  const int lines = geometry_.cell_lines;
  // Both lines must be below 8 to be read as a CGA cell's; a pair such as 11-12 is used unscaled.
  // With 16 lines, 4-7 becomes 8-14: 4 * 16 / 8 = 8 and 16 - 2 = 14.
  if (!monochrome_ && lines != 8 && first < 8 && last < 8) {
    // Lines 6 and 7 keep their place above the cell's last line.
    const auto scaled = [lines](int line) { return line == 7 ? lines - 2 : line == 6 ? lines - 3 : line * lines / 8; };
    first = scaled(first);
    last = scaled(last);
  }
  // Only the end is clipped to the cell: with 14 lines, 11-31 becomes 11-13, while 20-31 starts
  // below the cell and gives no cursor.
  last = std::min(last, lines - 1);
  if (first > last) return std::nullopt;
  return std::pair{first, last};
}

}  // namespace vitrine
