// PNG files: what libpng decodes is the picture in the VGA palette.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/png_reader.hpp"
#include "tests/support/test_files.hpp"
#include "vitrine/display/palette.hpp"
#include "vitrine/record/png_writer.hpp"

namespace vitrine::recording_test {
namespace {

namespace fs = std::filesystem;

TEST(PngWriter, DecodesToThePictureInVgaColours) {
  picture::Picture pic;
  pic.width = 16;
  pic.height = 3;
  for (int y = 0; y < pic.height; ++y) {
    // Each row holds all 16 colours, shifted by one from the row above, so swapped rows or columns
    // would show: (15, 0) is 15 and (15, 1) is 0.
    for (int x = 0; x < pic.width; ++x) pic.pixels.push_back(static_cast<uint8_t>((x + y) % 16));
  }
  const fs::path file = test::scratch_dir("png_colours") / "colours.png";
  record::write_png(file, pic);
  const DecodedPng png = read_png(file);
  // Asserted before any pixel is read, as the loops below use the size of the original picture.
  ASSERT_EQ(png.width, 16);
  ASSERT_EQ(png.height, 3);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(png.at(x, y), vga_rgb(pic.at(x, y)));
    }
  }
  // Pixel (6, 0) has colour 6. The literal value checks the palette itself, which the loop takes
  // from vga_rgb on trust.
  EXPECT_EQ(png.at(6, 0), (Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
}

TEST(PngWriter, AFileThatCannotBeWrittenIsAnError) {
  picture::Picture pic{1, 1, {0}};
  // The parent directory does not exist, so the file cannot be created.
  EXPECT_THROW(record::write_png(test::scratch_dir("png_unwritable") / "no such dir" / "x.png", pic),
               headless::OutputError);
}

}  // namespace
}  // namespace vitrine::recording_test
