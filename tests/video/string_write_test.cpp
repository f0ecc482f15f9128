// QPRINT and QPRINTC.

#include <gtest/gtest.h>

#include "tests/support/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

// A cell is two bytes, so row 25, column 80 starts at (24 * 80 + 79) * 2 = 3998, the last cell of
// an 80 x 25 page.
TEST(Qprint, WritesCharacterThenAttributeFromTheCell) {
  VirtualPC pc;
  QPRINT(1, 1, "A", 112);
  EXPECT_EQ(pc.byte(0), 'A');
  EXPECT_EQ(pc.byte(1), 112);
  QPRINT(25, 80, "Z", 31);
  EXPECT_EQ(pc.byte(3998), 'Z');
  EXPECT_EQ(pc.byte(3999), 31);
}

// 368 is 256 + 112, so 112 is what reaches the screen.
TEST(Qprint, UsesOnlyTheAttributesLowByte) {
  VirtualPC pc;
  QPRINT(3, 3, "ab", 368);
  EXPECT_TRUE(test::all_attr(pc, 3, 3, 1, 2, 112));
}

TEST(Qprint, WritesControlCodesUnchanged) {
  VirtualPC pc;
  // The length is given because the text begins with a NUL: a view made from the literal alone
  // would be empty.
  QPRINT(2, 1, std::string_view("\0\r\n\x1b\xff", 5), 7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pc.char_at(2, 1 + i), static_cast<uint8_t>("\0\r\n\x1b\xff"[i]));
}

TEST(Qprint, RunsPastColumn80OntoTheNextRow) {
  VirtualPC pc;
  QPRINT(4, 79, "xyz", 7);
  EXPECT_EQ(pc.text_at(4, 79, 2), "xy");
  EXPECT_EQ(pc.char_at(5, 1), 'z');
}

// The single entry of 5 in stretch_waits means that interrupts stayed off across all five
// characters; one entry a character would read 1, 1, 1, 1, 1.
TEST(Qprint, OneRetraceWaitPerCharacterInOneInterruptStretch) {
  VirtualPC pc;
  pc.record_stretches();
  pc.reset_counters();
  QPRINT(1, 1, "hello", 7);
  EXPECT_EQ(pc.counters().retrace_waits, 5u);
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{5}));
  EXPECT_EQ(pc.counters().bios_calls[0x0F], 1u);
  EXPECT_TRUE(pc.machine().interrupts_enabled());
}

TEST(Qprint, EmptyTextMakesNoBiosCallAndTouchesNoMemory) {
  VirtualPC pc;
  pc.reset_counters();
  const Nanos before = pc.now();
  QPRINT(1, 1, "", 7);
  QPRINTC(1, 1, 80, "", 7);
  // Coordinates far off the screen must not matter either when there is nothing to write.
  QPRINTC(-5, 300, -300, "", 7);
  EXPECT_EQ(pc.counters().total_bios_calls(), 0u);
  EXPECT_EQ(pc.counters().memory_reads + pc.counters().memory_writes, 0u);
  EXPECT_EQ(pc.now(), before);
}

TEST(Qprint, MonochromeModeWritesSegmentB000AndPollsPort3BA) {
  VirtualPC pc(kMda);
  QPRINT(1, 1, "M", 7);
  EXPECT_EQ(pc.byte(0xB000, 0), 'M');
  EXPECT_EQ(pc.byte(0xB800, 0), ' ');
  EXPECT_EQ(pc.counters().last_status_port, 0x3BA);

  // QPRINT takes no machine, so its output goes to the PC constructed last, though `pc` still
  // exists.
  VirtualPC colour;
  QPRINT(1, 1, "C", 7);
  EXPECT_EQ(colour.byte(0xB800, 0), 'C');
  EXPECT_EQ(colour.counters().last_status_port, 0x3DA);
}

TEST(Qprint, OffsetsUseTheColumnsTheBiosReports) {
  VirtualPC pc;
  pc.machine().bios.columns = 40;
  QPRINT(2, 1, "r", 7);  // row 2 starts 40 cells in
  EXPECT_EQ(pc.byte(80), 'r');
}

// The text starts at (left + right) / 2 - length / 2, both halves rounded down: 1 and 80 give
// centre 40, so length 9 starts at 40 - 4 = 36.
TEST(Qprintc, CentresBetweenTwoColumns) {
  const struct {
    int16_t left, right;
    int length;
    int first_column;
  } cases[] = {
      {1, 80, 10, 35},    {1, 80, 9, 36}, {16, 68, 44, 20}, {10, 70, 23, 29}, {20, 60, 15, 33},  // a menu item
      {257, 336, 10, 35},  // only the columns' low bytes count
      {200, 200, 2, 71},   // 200 + 200 loses its carry in 8 bits: centre 72
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << ", " << c.right << ", length " << c.length);
    VirtualPC pc;
    const std::string text(c.length, '#');
    QPRINTC(10, c.left, c.right, text, 7);
    // The cells on both sides are checked too, so a text drawn twice or shifted cannot pass.
    EXPECT_NE(pc.char_at(10, c.first_column - 1), '#');
    EXPECT_EQ(pc.text_at(10, c.first_column, c.length), text);
    EXPECT_NE(pc.char_at(10, c.first_column + c.length), '#');
  }
}

}  // namespace
}  // namespace vitrine
