/*
 * Decodes a whole PNG with libpng's simplified interface into tightly packed RGB bytes, whatever
 * pixel format the file uses, and looks up pixels by position.
 */
#include "tests/support/png_reader.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace vitrine::recording_test {

Rgb DecodedPng::at(int x, int y) const {
  // Positions count from 0 and are not checked. With a width of 10, pixel (3, 2) starts at (2 * 10
  // + 3) * 3 = 69.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

DecodedPng read_png(const std::filesystem::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const std::string name = file.string();
  if (!png_image_begin_read_from_file(&image, name.c_str())) {
    throw std::runtime_error("cannot read PNG '" + name + "': " + image.message);
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer's size from it.
  image.format = PNG_FORMAT_RGB;
  DecodedPng png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot decode PNG '" + name + "': " + why);
  }
  return png;
}

}  // namespace vitrine::recording_test
