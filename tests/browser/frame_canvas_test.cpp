// The page's canvas, drawn frame after frame by its changed cells only.
#include "vitrine/browser/frame_canvas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_fonts.hpp"
#include "vitrine/picture/screen_picture.hpp"

namespace vitrine::recording_test {
namespace {

// A cell takes two bytes of the page, the character code and then its attribute.
void set(FrameLook& look, int row, int col, uint8_t code, uint8_t attr) {
  const auto i = static_cast<size_t>(page_offset(PageCell{row, col}));
  look.page[i] = code;
  look.page[i + 1] = attr;
}

// Lays the picture out as the canvas does, row by row with four bytes to a pixel and full opacity,
// so that the two can be compared byte for byte.
std::vector<uint8_t> rgba_of(const picture::Picture& p) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const Rgb c = p.rgb_at(x, y);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
    }
  }
  return rgba;
}

// The page keeps what it was given and takes only the changed part of
// each draw: it must end up with the whole picture of every frame.
TEST(FrameCanvas, TheChangedPartsAddUpToEachFramesWholePicture) {
  struct Adapter {
    const char* name;
    Look look;
    int lines;
  };
  const Adapter adapters[] = {{"vga", Look::of(kVga), 16}, {"mda", Look::of(kMda), 14}, {"cga", Look::of(kCga), 8}};
  for (const Adapter& adapter : adapters) {
    SCOPED_TRACE(adapter.name);
    // The glyphs are made as tall as the adapter's character cell, 16, 14 or 8 lines.
    const std::vector<font::PsfFont> fonts{font::PsfFont::parse(psf2_bytes(marker_glyphs(), 8, adapter.lines))};
    FrameCanvas canvas(adapter.look, fonts);

    // Each step stores a copy of the look, so later edits leave earlier frames alone. The order
    // matters: one canvas draws them all, and each frame is a change from the one before.
    std::vector<std::pair<const char*, FrameLook>> steps;
    FrameLook look;
    for (size_t i = 0; i < look.page.size(); i += 2) look.page[i] = ' ', look.page[i + 1] = 0x17;
    set(look, 2, 3, 'A', 0x1E);
    set(look, 2, 4, 0xDB, 0x4F);
    look.border = 1;
    look.cursor = BiosCursor{2, 3};
    steps.emplace_back("first frame, cursor shown", look);
    look.cursor.reset();
    steps.emplace_back("cursor hidden", look);
    look.cursor = BiosCursor{24, 79};
    steps.emplace_back("cursor shown in the last cell", look);
    set(look, 10, 40, '?', 0x9C);
    steps.emplace_back("a blinking character written", look);
    // Only the cell with attribute 0x9C has the top bit set, so it is the one this step is about.
    look.blink_hidden = true;
    steps.emplace_back("blinking characters hidden", look);
    // Three places far apart change in one frame: the last cell, which the cursor leaves, the cell
    // it moves to, and the first cell, written below. The changed part has to take in all of them.
    look.cursor = BiosCursor{10, 40};
    set(look, 0, 0, 0xDB, 0x70);
    steps.emplace_back("cursor on the blinking cell, the first cell written", look);
    look.blink_hidden = false;
    look.cursor = BiosCursor{2, 3};
    steps.emplace_back("blinking shown, cursor back", look);
    look.border = 4;
    steps.emplace_back("border changed", look);
    set(look, 2, 3, 'A', 0x1E);
    // The look equals the previous one here, so the page must already be right without new pixels.
    steps.emplace_back("a cell written as it was", look);

    // Lives across the steps and gets nothing but the changed parts. It starts as zeros, whose
    // alpha differs from 255, so the first frame has to hand over every pixel.
    std::vector<uint8_t> page;
    for (const auto& [what, frame] : steps) {
      SCOPED_TRACE(what);
      const bool drew = canvas.draw(frame);
      const std::vector<uint8_t> want = rgba_of(
          picture::screen_picture(frame.page, frame.border, fonts, adapter.look, frame.cursor, frame.blink_hidden));
      // Stops the test on a wrong size, before the copying below relies on it.
      ASSERT_EQ(canvas.rgba().size(), want.size());
      page.resize(want.size());
      const PixelRect part = canvas.changed();
      if (drew) {
        for (int y = part.y; y < part.y + part.height; ++y) {
          // Byte offset of the part's left edge in row y: on a canvas 100 pixels wide, x 5 in row
          // 2 starts at (2 * 100 + 5) * 4 = 820.
          const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(canvas.width()) + part.x) * 4;
          std::copy_n(canvas.rgba().begin() + static_cast<ptrdiff_t>(from), part.width * 4,
                      page.begin() + static_cast<ptrdiff_t>(from));
        }
      }
      // Counts bytes, so the message divides by 4 for the pixel, then splits that by the width
      // into column and row.
      const auto differs = std::mismatch(page.begin(), page.end(), want.begin()).first - page.begin();
      EXPECT_TRUE(page == want) << "the first pixel that differs: " << differs / 4 % canvas.width() << ", "
                                << differs / 4 / canvas.width();
    }
    // The frame drawn last, given once more, must report that there is nothing to draw.
    EXPECT_FALSE(canvas.draw(steps.back().second));
  }
}

}  // namespace
}  // namespace vitrine::recording_test
