#include "vitrine/record/png_writer.hpp"

#include <png.h>

#include <array>
#include <cstring>
#include <stdexcept>

#include "vitrine/display/palette.hpp"

namespace vitrine::record {

std::string encode_png(const picture::Picture& picture) {
  std::array<png_byte, 16 * 3> colormap{};
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = picture.palette[static_cast<size_t>(c)];
    colormap[static_cast<size_t>(c) * 3] = rgb.r;
    colormap[static_cast<size_t>(c) * 3 + 1] = rgb.g;
    colormap[static_cast<size_t>(c) * 3 + 2] = rgb.b;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  // Once for the size, once for the bytes.
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), picture.width, colormap.data())) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), picture.width,
                                   colormap.data()))
      size = 0;
  }
  if (size == 0) {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot encode a PNG picture: " + why);
  }
  bytes.resize(size);
  return bytes;
}

void write_png(const std::filesystem::path& file, const picture::Picture& picture) {
  headless::write_output_file(file, encode_png(picture));
}

}  // namespace vitrine::record
