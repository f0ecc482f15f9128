#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vitrine {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The VGA's colours of the PC colour numbers 0-15 (brown is #AA5500).
inline constexpr std::array<Rgb, 16> kVgaColours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The VGA's colour for a PC colour number (its low four bits).
constexpr Rgb vga_rgb(int colour) { return kVgaColours[static_cast<std::size_t>(colour & 15)]; }

// An RGB colour packed as 0xRRGGBB.
constexpr int packed_rgb(Rgb c) { return c.r << 16 | c.g << 8 | c.b; }

}  // namespace vitrine
