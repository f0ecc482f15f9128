// The frame picture's changed parts: every changed cell in one of them,
// few cells besides, few parts.
#include "vitrine/picture/frame_picture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "tests/support/test_fonts.hpp"

namespace vitrine::recording_test {
namespace {

using picture::FrameLook;
using picture::PixelRect;

// Draws a blank page, then a changed copy, and turns the reported pixel rectangles back into
// cells. These must cover each changed cell, must not overlap, and must stay within the case's
// limits on parts and on unchanged cells.
TEST(FramePicture, ChangedPartsHoldEveryChangedCellAndFewOthers) {
  struct Case {
    const char* name;
    std::function<void(FrameLook&)> change;
    // An upper limit, as is the next field. A window's outline may take four parts, one for each
    // side, with none of its interior inside them.
    size_t most_parts;
    int most_unchanged;  // cells in the parts that did not change
  };
  // Writes the character byte only and leaves the attribute, which is why the comparison further
  // down looks at character bytes alone. Rows and columns count from 0.
  auto put = [](FrameLook& l, int row, int col) { l.page[static_cast<size_t>(page_offset(PageCell{row, col}))] = 'X'; };
  const Case cases[] = {
      {"one cell", [&](FrameLook& l) { put(l, 3, 5); }, 1, 0},
      {"a window's outline",
       [&](FrameLook& l) {
         // The corners are put twice, by the rows and by the columns, but may lie in one part
         // only.
         for (int col = 10; col < 50; ++col) put(l, 5, col), put(l, 15, col);
         for (int row = 5; row <= 15; ++row) put(l, row, 10), put(l, row, 49);
       },
       4, 0},
      {"two cells with a short gap, bridged", [&](FrameLook& l) { put(l, 0, 0), put(l, 0, 3); }, 1, 2},
      {"two cells far apart", [&](FrameLook& l) { put(l, 0, 0), put(l, 24, 79); }, 2, 0},
  };
  const std::vector<font::PsfFont> fonts{font::PsfFont::parse(psf2_bytes(marker_glyphs(), 8, 16))};
  const PictureGeometry g = Look().geometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture remembers its last draw, so each case needs its own.
    picture::FramePicture p(Look(), fonts);
    FrameLook look;
    for (size_t i = 0; i < look.page.size(); i += 2) look.page[i] = ' ', look.page[i + 1] = 0x17;
    p.draw(look);
    EXPECT_EQ(p.changed_parts(), std::vector<PixelRect>{p.changed()}) << "the first draw is whole";
    FrameLook next = look;
    c.change(next);
    ASSERT_TRUE(p.draw(next));
    std::set<std::pair<int, int>> in_parts;
    for (const PixelRect& r : p.changed_parts()) {
      for (int y = r.y; y < r.y + r.height; y += g.cell_height()) {
        for (int x = r.x; x < r.x + r.width; x += g.cell_width) {
          // Undoes the layout: a part starting at the margin plus three cell heights gives row 3.
          // insert() reports false in second for a cell already seen, which means two parts
          // overlap.
          EXPECT_TRUE(in_parts.insert({(y - g.margin) / g.cell_height(), (x - g.margin) / g.cell_width}).second)
              << "a cell in two parts";
        }
      }
    }
    int unchanged = 0;
    for (int row = 0; row < kScreenRows; ++row) {
      for (int col = 0; col < kScreenCols; ++col) {
        const auto i = static_cast<size_t>(page_offset(PageCell{row, col}));
        const bool changed = next.page[i] != look.page[i];
        const bool in = in_parts.count({row, col}) > 0;
        EXPECT_TRUE(in || !changed) << "changed cell " << row << "," << col << " in no part";
        // Counts the price of bridging: for changes in columns 0 and 3, one part holds columns 0
        // to 3 and columns 1 and 2 count here.
        unchanged += in && !changed;
      }
    }
    EXPECT_LE(p.changed_parts().size(), c.most_parts);
    EXPECT_LE(unchanged, c.most_unchanged);
  }
}

}  // namespace
}  // namespace vitrine::recording_test
