// Every routine with extreme arguments: whatever it is given, it stays inside
// video memory, ends, and leaves the machine sound (run under ASan/UBSan).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

constexpr int16_t kExtremes[] = {-32768, -1, 0, 1, 80, 32767};

struct Routine {
  const char* name;
  int arguments;
  // Called with every argument at a middling value but one, which is `v`.
  std::function<void(VirtualPC& pc, int index, int16_t v)> call;
};

// The middling value, or the extreme for the argument under test.
int16_t arg(int index, int16_t v, int me, int16_t usual) { return index == me ? v : usual; }

const std::string kText = "text";

const Routine kRoutines[] = {
    {"QPRINT", 3,
     [](VirtualPC&, int i, int16_t v) { QPRINT(arg(i, v, 0, 5), arg(i, v, 1, 5), kText, arg(i, v, 2, 7)); }},
    {"QPRINTC", 4,
     [](VirtualPC&, int i, int16_t v) {
       QPRINTC(arg(i, v, 0, 5), arg(i, v, 1, 1), arg(i, v, 2, 80), kText, arg(i, v, 3, 7));
     }},
    {"QFILL", 6,
     [](VirtualPC&, int i, int16_t v) {
       QFILL(arg(i, v, 0, 5), arg(i, v, 1, 5), arg(i, v, 2, 3), arg(i, v, 3, 4), arg(i, v, 4, 'x'), arg(i, v, 5, 7));
     }},
    {"QATTR", 5,
     [](VirtualPC&, int i, int16_t v) {
       QATTR(arg(i, v, 0, 5), arg(i, v, 1, 5), arg(i, v, 2, 3), arg(i, v, 3, 4), arg(i, v, 4, 7));
     }},
    {"RECOLOR", 2, [](VirtualPC&, int i, int16_t v) { RECOLOR(arg(i, v, 0, 7), arg(i, v, 1, 31)); }},
    {"CALCATTR", 2,
     [](VirtualPC&, int i, int16_t v) {
       int16_t result;
       CALCATTR(arg(i, v, 0, 7), arg(i, v, 1, 1), result);
       EXPECT_GE(result, 0);
       EXPECT_LE(result, 255);
     }},
    {"FNATTR", 2, [](VirtualPC&, int i, int16_t v) { QPRINT(1, 1, "a", FNATTR(arg(i, v, 0, 7), arg(i, v, 1, 1))); }},
    {"SCROLL", 6,
     [](VirtualPC&, int i, int16_t v) {
       SCROLL(arg(i, v, 0, 5), arg(i, v, 1, 5), arg(i, v, 2, 10), arg(i, v, 3, 20), arg(i, v, 4, 1), arg(i, v, 5, 6));
     }},
    {"FRAMEWINDOW", 6,
     [](VirtualPC&, int i, int16_t v) {
       FRAMEWINDOW(arg(i, v, 0, 5), arg(i, v, 1, 5), arg(i, v, 2, 6), arg(i, v, 3, 10), arg(i, v, 4, 31),
                   arg(i, v, 5, 2));
     }},
    // A zoomed window takes some ROWS / 2 steps of up to ROWS x COLS cells:
    // 32767 rows would be days on the PC, so the sizes go zoomed only up to
    // 80, and to 32767 drawn at once.
    {"MAKEWINDOW", 8,
     [](VirtualPC&, int i, int16_t v) {
       const bool huge_size = (i == 2 || i == 3) && v == 32767;
       MAKEWINDOW(arg(i, v, 0, 5), arg(i, v, 1, 5), arg(i, v, 2, 6), arg(i, v, 3, 10), arg(i, v, 4, 31),
                  arg(i, v, 5, 2), arg(i, v, 6, 1), huge_size ? int16_t{0} : arg(i, v, 7, 1));
     }},
    {"TITLEWINDOW", 6,
     [](VirtualPC&, int i, int16_t v) {
       WROW = arg(i, v, 1, 5);
       WCOL = arg(i, v, 2, 5);
       WROWS = arg(i, v, 3, 6);
       WCOLS = arg(i, v, 4, 20);
       WATTR = arg(i, v, 5, 31);
       for (int16_t loc = 1; loc <= 6; ++loc) TITLEWINDOW(i == 0 ? v : loc, "[ title ]");
     }},
    {"MAKEMENU", 9,
     [](VirtualPC& pc, int i, int16_t v) {
       for (int k = 1; k <= kMenuCapacity; ++k) MENUITEMS[k] = "item";
       ITEMCOUNT = arg(i, v, 0, 3);
       MENUROW = arg(i, v, 1, 5);
       MENUCOL = arg(i, v, 2, 20);
       MENUWIDTH = arg(i, v, 3, 40);
       MENUATTR = arg(i, v, 4, 31);
       MENUBORDER = arg(i, v, 5, 2);
       MENUSHADOW = arg(i, v, 6, 2);
       MENUZOOM = i == 3 && v == 32767 ? int16_t{0} : int16_t{1};
       DEFAULTITEM = arg(i, v, 7, 1);
       CHOICE = arg(i, v, 8, 0);
       pc.queue(Key::extended(80));
       pc.queue(Key::extended(72));
       pc.queue(Key::ordinary(27));
       MAKEMENU();
       EXPECT_EQ(CHOICE, 0);
     }},
};

TEST(ExtremeArguments, EveryRoutineStaysInsideVideoMemoryAndEnds) {
  for (const Routine& r : kRoutines) {
    for (int index = 0; index < r.arguments; ++index) {
      for (const int16_t v : kExtremes) {
        SCOPED_TRACE(::testing::Message() << r.name << " argument " << index + 1 << " = " << v);
        VirtualPC pc;
        r.call(pc, index, v);
        EXPECT_TRUE(pc.machine().interrupts_enabled());
        // Mode 3 writes segment 0xB800 only: the monochrome window is as it was.
        const auto mono = pc.machine().segment_bytes(0xB000);
        for (size_t k = 0; k < mono.size(); k += 2) {
          ASSERT_EQ(mono[k], ' ');
          ASSERT_EQ(mono[k + 1], 7);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vitrine
