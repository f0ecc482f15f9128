// The headless machine's memory stays flat however long a program runs, and
// the record of interrupt stretches, when a test asks for it, stays bounded.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <deque>
#include <functional>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

constexpr size_t kAllowedGrowth = 100 * 1024;

// Bytes held by the allocator now, mapped blocks included (glibc; the
// sanitizers keep a heap of their own, which this does not see).
size_t heap_in_use() {
#ifdef __EMSCRIPTEN__
  const struct mallinfo m = mallinfo();  // WebAssembly's allocator has only the older form
  return static_cast<size_t>(m.uordblks) + static_cast<size_t>(m.hblkhd);
#elif defined(_WIN32)
  // Windows has no mallinfo: the C runtime's heap, block by block.
  _HEAPINFO entry{};
  size_t used = 0;
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += entry._size;
  }
  return used;
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// What `times` more runs of `work` add to the heap, after a warm-up.
size_t growth_over(int times, const std::function<void()>& work) {
  for (int i = 0; i < 100; ++i) work();
  const size_t before = heap_in_use();
  for (int i = 0; i < times; ++i) work();
  const size_t after = heap_in_use();
  return after > before ? after - before : 0;
}

TEST(Memory, FlatOverTenThousandMenuPasses) {
  VirtualPC pc;
  const Menu menu{.items = {"MakeWindow Demo", "MakeMenu Demo", "Exit"}, .title = "[ MENU ]", .zoom = 1};
  int chosen = 0;
  const size_t growth = growth_over(10'000, [&] {
    pc.queue(Key::extended(80));
    pc.queue(Key::extended(72));
    pc.queue(Key::ordinary(13, 28));
    chosen = menu.run();
  });
  EXPECT_LE(growth, kAllowedGrowth);
  EXPECT_EQ(chosen, 1);
}

TEST(Memory, FlatOverTenThousandSaveWindowRestoreCycles) {
  VirtualPC pc;
  ScreenImage image{};
  const size_t growth = growth_over(10'000, [&] {
    SAVESCRN(image);
    MAKEWINDOW(5, 10, 12, 50, 31, 2, 1, 0);
    TITLEWINDOW(2, " title ");
    RESTSCRN(image);
  });
  EXPECT_LE(growth, kAllowedGrowth);
  EXPECT_EQ(pc.char_at(5, 10), ' ');
}

TEST(Memory, StretchesAreRecordedOnlyWhenAskedAndTheLastOnesKept) {
  VirtualPC pc;
  QFILL(1, 1, 25, 80, 'x', 7);
  EXPECT_TRUE(pc.counters().stretch_waits.empty());
  EXPECT_EQ(pc.counters().interrupt_stretches, 25u);
  EXPECT_EQ(pc.counters().longest_stretch, 80u);

  pc.record_stretches(4);
  for (int i = 1; i <= 10; ++i) QFILL(1, 1, 1, static_cast<int16_t>(i), 'y', 7);
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{7, 8, 9, 10}));
  EXPECT_EQ(pc.counters().interrupt_stretches, 35u);

  pc.reset_counters();  // the record goes on, afresh
  QFILL(1, 1, 2, 3, 'z', 7);
  EXPECT_EQ(pc.counters().stretch_waits, (std::deque<uint64_t>{3, 3}));
  EXPECT_EQ(pc.counters().longest_stretch, 3u);

  pc.record_stretches(0);
  QFILL(1, 1, 2, 3, 'z', 7);
  EXPECT_TRUE(pc.counters().stretch_waits.empty());
}

}  // namespace
}  // namespace vitrine
