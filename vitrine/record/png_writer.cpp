/*
 * Flattens the picture's palette into a colour map and passes it, with the pixels as indexes into
 * it, to libpng's simplified API, which writes the file in one call.
 */
#include "vitrine/record/png_writer.hpp"

#include <png.h>

#include <array>
#include <cstring>
#include <string>

#include "vitrine/display/palette.hpp"

namespace vitrine::record {

void write_png(const std::filesystem::path& file, const picture::Picture& picture) {
  std::array<png_byte, 16 * 3> colormap{};
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = picture.palette[static_cast<size_t>(c)];
    // Colour c takes bytes 3c to 3c + 2, so colour 5 fills 15 to 17.
    colormap[static_cast<size_t>(c) * 3] = rgb.r;
    colormap[static_cast<size_t>(c) * 3 + 1] = rgb.g;
    colormap[static_cast<size_t>(c) * 3 + 2] = rgb.b;
  }
  png_image image;
  // libpng wants the structure zeroed before its version is set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  const std::string name = file.string();
  // The row stride equals the width because each pixel is one index byte.
  if (!png_image_write_to_file(&image, name.c_str(), 0, picture.pixels.data(), picture.width, colormap.data())) {
    const std::string why = image.message;
    png_image_free(&image);
    throw PngWriteError("cannot write '" + name + "': " + why);
  }
}

}  // namespace vitrine::record
