#pragma once

// Animated GIF and WebP files decoded with giflib's and libwebp's own
// decoders, each frame composited onto the canvas as a viewer shows it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "vitrine/display/palette.hpp"

namespace vitrine::recording_test {

struct DecodedFrame {
  int64_t start_ms = 0;     // from the animation's start
  int64_t duration_ms = 0;  // as the file gives it: hundredths of a second for a GIF
  int64_t delay = 0;        // in the file's own unit
  int width = 0, height = 0;
  int channels = 3;                 // bytes a pixel: red, green, blue and for 4 alpha
  std::span<const uint8_t> pixels;  // the whole canvas, row by row, until the next frame

  Rgb rgb_at(size_t pixel) const {
    const size_t i = pixel * static_cast<size_t>(channels);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
};

// Calls `frame` for each frame in turn; returns the number of frames.
// Throws std::runtime_error when the decoder rejects the file.
int read_gif(const std::filesystem::path& file, const std::function<void(const DecodedFrame&)>& frame);
int read_webp(const std::filesystem::path& file, const std::function<void(const DecodedFrame&)>& frame);

}  // namespace vitrine::recording_test
