// The screen's two ways of naming a cell and where each cell is in a page.
#include "vitrine/machine/text_screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vitrine {
namespace {

TEST(TextScreen, EachCellsOffsetInThePage) {
  struct Case {
    PcCell cell;
    int columns;
    int offset;
  };
  const Case cases[] = {
      {{1, 1}, 80, 0},      {{1, 80}, 80, 158}, {{2, 1}, 80, 160},  {{25, 80}, 80, 3998},
      {{12, 41}, 80, 1840}, {{2, 1}, 40, 80},   {{0, 1}, 80, -160}, {{26, 1}, 80, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell.row) + "," + std::to_string(c.cell.col) + " of " + std::to_string(c.columns));
    EXPECT_EQ(page_offset(c.cell, c.columns), c.offset);
    EXPECT_EQ(page_offset(page_cell(c.cell), c.columns), c.offset);
    EXPECT_EQ(pc_cell(page_cell(c.cell)), c.cell);
  }
  EXPECT_EQ(page_cell(PcCell{}), (PageCell{0, 0})) << "the top left either way";
}

}  // namespace
}  // namespace vitrine
