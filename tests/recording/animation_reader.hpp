#pragma once

// Animated GIF and WebP files decoded with giflib's and libwebp's own
// decoders, each frame composited onto the canvas as a viewer shows it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace vitrine::recording_test {

struct DecodedFrame {
  int64_t start_ms = 0;     // from the animation's start
  int64_t duration_ms = 0;  // as the file gives it: hundredths of a second for a GIF
  int64_t delay = 0;        // in the file's own unit
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // the whole canvas, three bytes a pixel
};

// Calls `frame` for each frame in turn; returns the number of frames.
// Throws std::runtime_error when the decoder rejects the file.
int read_gif(const std::filesystem::path& file, const std::function<void(const DecodedFrame&)>& frame);
int read_webp(const std::filesystem::path& file, const std::function<void(const DecodedFrame&)>& frame);

}  // namespace vitrine::recording_test
