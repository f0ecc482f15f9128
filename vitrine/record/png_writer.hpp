#pragma once

#include <filesystem>
#include <stdexcept>

#include "vitrine/picture/screen_picture.hpp"

namespace vitrine::record {

class PngWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the picture as a 16-colour indexed PNG in its palette.
// Throws PngWriteError.
void write_png(const std::filesystem::path& file, const picture::Picture& picture);

}  // namespace vitrine::record
