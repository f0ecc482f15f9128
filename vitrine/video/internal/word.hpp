#pragma once

// Internal to the routines' layers: the routines take 16-bit words, as the
// callers' integers are; their arithmetic is done in int and handed over so.

#include <cstdint>

namespace vitrine::video {

constexpr int16_t w16(int v) { return static_cast<int16_t>(v); }

}  // namespace vitrine::video
