#pragma once

// Where the display adapters sit: their video memory segments and I/O ports.

#include <cstddef>
#include <cstdint>

namespace vitrine {

// A segment addresses 64 KiB.
inline constexpr size_t kSegmentBytes = 65536;

inline constexpr uint16_t kColourSegment = 0xB800;
inline constexpr uint16_t kMonoSegment = 0xB000;

// Display status ports; bit 0 tells the retrace.
inline constexpr uint16_t kColourStatusPort = 0x3DA;
inline constexpr uint16_t kMonoStatusPort = 0x3BA;
// The colour adapter's colour-select register: the border colour.
inline constexpr uint16_t kColourSelectPort = 0x3D9;

// The BIOS video mode of the monochrome adapter (80x25 text).
inline constexpr uint8_t kMonoMode = 7;
inline constexpr uint8_t kColourTextMode = 3;

}  // namespace vitrine
