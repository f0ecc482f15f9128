// QFILL, QATTR, RECOLOR and the attribute functions.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using test::all_attr;

// The two functions agree until back exceeds 7. For fore 31 and back 15, FNATTR gives 128 + 240 +
// 15 = 383, while CALCATTR uses only the low three bits of back: 128 + 112 + 15 = 255. A fore of
// 16 or more sets the blink bit, 128.
TEST(Attributes, FnattrAndCalcattr) {
  const struct {
    int16_t fore, back, fnattr, calcattr;
  } cases[] = {
      {0, 7, 112, 112},   {15, 1, 31, 31},   {13, 1, 29, 29},   {0, 2, 32, 32},
      {15, 4, 79, 79},    {12, 3, 60, 60},   {31, 1, 159, 159}, {15, 8, 143, 15},
      {31, 15, 383, 255}, {16, 0, 128, 128}, {15, 0, 15, 15},   {-1, 0, -1, 143},  // a negative fore adds no 112
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fore " << c.fore << ", back " << c.back);
    EXPECT_EQ(FNATTR(c.fore, c.back), c.fnattr);
    // No case expects -1 from CALCATTR, so a result left unwritten fails.
    int16_t result = -1;
    CALCATTR(c.fore, c.back, result);
    EXPECT_EQ(result, c.calcattr);
  }
}

TEST(Qfill, ClearsTheWholeScreen) {
  VirtualPC pc;
  QPRINT(12, 40, "text", 31);
  QFILL(1, 1, 25, 80, 32, 112);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(pc.row_text(row), std::string(80, ' '));
  EXPECT_TRUE(all_attr(pc, 1, 1, 25, 80, 112));
}

TEST(Qfill, OneByOneWritesExactlyOneCell) {
  VirtualPC pc;
  pc.reset_counters();
  QFILL(2, 5, 1, 1, 'x', 0x1F);
  // Row 2, column 5 lies at (2 - 1) * 160 + (5 - 1) * 2 = 168, the character first and its
  // attribute in the next byte.
  EXPECT_EQ(pc.byte(168), 'x');
  EXPECT_EQ(pc.byte(169), 0x1F);
  // One cell takes two writes but a single wait for retrace.
  EXPECT_EQ(pc.counters().memory_writes, 2u);
  EXPECT_EQ(pc.counters().retrace_waits, 1u);
}

TEST(Qfill, RowsStep160BytesAndDisableInterruptsOncePerRow) {
  VirtualPC pc;
  pc.record_stretches();
  pc.reset_counters();
  QFILL(2, 5, 3, 4, 'r', 7);
  EXPECT_EQ(pc.byte(168), 'r');
  EXPECT_EQ(pc.byte(328), 'r');
  EXPECT_EQ(pc.byte(488), 'r');
  // 648 is the same column in row 5, one row below the rectangle.
  EXPECT_EQ(pc.byte(648), ' ');
  // One entry per stretch with interrupts off: three rows of four cells, one wait each.
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{4, 4, 4}));
  EXPECT_EQ(pc.counters().bios_calls[0x0F], 1u);
}

TEST(Qfill, ARectangleAtColumn80RunsOntoColumn1OfTheNextRow) {
  VirtualPC pc;
  // Memory runs on from row to row: column 80 of row 3 is at offset 478, and the next cell, at
  // 480, is column 1 of row 4.
  QFILL(3, 80, 2, 2, 'w', 7);
  EXPECT_EQ(pc.char_at(3, 80), 'w');
  EXPECT_EQ(pc.char_at(4, 1), 'w');
  EXPECT_EQ(pc.char_at(4, 80), 'w');
  EXPECT_EQ(pc.char_at(5, 1), 'w');
  EXPECT_EQ(pc.char_at(3, 79), ' ');
  EXPECT_EQ(pc.char_at(4, 2), ' ');
}

TEST(Qfill, CountsBelowOneFillNothing) {
  // On the PC these loop 65,536 times a row: hours at retrace pace.
  const struct { int16_t rows, cols; } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {-32768, -32768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.cols);
    VirtualPC pc;
    pc.reset_counters();
    QFILL(1, 1, c.rows, c.cols, 'x', 7);
    // QATTR shares the rule, and the counters below cover both calls.
    QATTR(1, 1, c.rows, c.cols, 112);
    EXPECT_EQ(pc.counters().memory_writes, 0u);
    EXPECT_EQ(pc.counters().retrace_waits, 0u);
  }
}

TEST(Qattr, ChangesAttributesAndLeavesCharacters) {
  VirtualPC pc;
  QPRINT(6, 21, "MakeWindow Demo", 31);
  pc.reset_counters();
  QATTR(6, 21, 1, 38, 112);
  EXPECT_EQ(pc.text_at(6, 21, 15), "MakeWindow Demo");
  EXPECT_TRUE(all_attr(pc, 6, 21, 1, 38, 112));
  // The 38 cells are columns 21 to 58, so 20 and 59 are the neighbours that must keep their
  // attribute.
  EXPECT_EQ(pc.attr_at(6, 20), 7);
  EXPECT_EQ(pc.attr_at(6, 59), 7);
  // One write per cell and no read: the characters survive because they are never touched.
  EXPECT_EQ(pc.counters().memory_writes, 38u);
  EXPECT_EQ(pc.counters().memory_reads, 0u);
}

TEST(Recolor, ChangesOnlyCellsOfTheOldAttribute) {
  VirtualPC pc;
  pc.record_stretches();
  QFILL(1, 1, 25, 80, 32, 31);
  QPRINT(5, 5, "keep", 47);
  QPRINT(6, 5, "move", 31);
  pc.reset_counters();
  // 287 = 256 + 31, so the old attribute is compared by its low byte.
  RECOLOR(287, 29);  // low byte 31
  EXPECT_EQ(pc.attr_at(6, 5), 29);
  EXPECT_EQ(pc.attr_at(1, 1), 29);
  EXPECT_EQ(pc.attr_at(5, 5), 47);
  EXPECT_EQ(pc.text_at(6, 5, 4), "move");
  // There is one wait for each of the 2000 cells, changed or not, and all fall in one stretch with
  // interrupts off, where QFILL has one per row.
  EXPECT_EQ(pc.counters().retrace_waits, 2000u);
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{2000}));
}

TEST(Recolor, SameOldAndNewChangesNothingVisible) {
  VirtualPC pc;
  QPRINT(9, 9, "same", 31);
  const auto before = test::page(pc);
  RECOLOR(31, 31);
  EXPECT_EQ(test::page(pc), before);
}

TEST(Recolor, CoversTheFirst2000CellsWhateverTheColumns) {
  VirtualPC pc;
  pc.machine().bios.columns = 40;
  QFILL(1, 1, 25, 80, 32, 31);  // with 40 columns this covers 2000 cells from offset 0 all the same
  RECOLOR(31, 79);
  // 3999 is the attribute byte of cell 2000, at 1999 * 2 + 1. 4001 belongs to the cell after it
  // and keeps its 7.
  EXPECT_EQ(pc.byte(3999), 79);
  EXPECT_EQ(pc.byte(4001), 7);
}

}  // namespace
}  // namespace vitrine
