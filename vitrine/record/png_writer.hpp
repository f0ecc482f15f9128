#pragma once

#include <filesystem>
#include <string>

#include "vitrine/headless/output_file.hpp"
#include "vitrine/picture/screen_picture.hpp"

namespace vitrine::record {

using PngWriteError = headless::OutputError;

// Whether this build writes PNG, GIF and WebP files. A build without
// libpng, giflib and libwebp (the Windows one) has their writers all the
// same: each throws OutputError, saying so, before it makes a file.
inline constexpr bool kPictureFiles = VITRINE_PICTURE_FILES;

// The picture as the bytes of a 16-colour indexed PNG in its palette.
std::string encode_png(const picture::Picture& picture);

// Writes the picture as a 16-colour indexed PNG in its palette. Throws
// OutputError, leaving no partial file.
void write_png(const std::filesystem::path& file, const picture::Picture& picture);

}  // namespace vitrine::record
