#pragma once

#include <filesystem>
#include <stdexcept>

#include "tools/recording/screen_picture.hpp"

namespace vitrine::headless {

class PngWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the picture as a 16-colour indexed PNG in its palette.
// Throws PngWriteError.
void write_png(const std::filesystem::path& file, const Picture& picture);

}  // namespace vitrine::headless
