#pragma once

// PNG files decoded with libpng, to check what the tool wrote.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "vitrine/display/palette.hpp"

namespace vitrine::recording_test {

struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row by row

  Rgb at(int x, int y) const;
};

// Throws std::runtime_error when the file is not a PNG libpng accepts.
DecodedPng read_png(const std::filesystem::path& file);

}  // namespace vitrine::recording_test
