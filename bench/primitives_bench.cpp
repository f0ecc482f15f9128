// The direct-video primitives on the headless machine: real time per cell,
// with each retrace wait at its virtual cost.

#include <benchmark/benchmark.h>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

// Shown as seconds per cell ("31n" is 31 ns).
void report_cells(benchmark::State& state, int64_t cells_per_call) {
  state.counters["per_cell"] = benchmark::Counter(
      static_cast<double>(cells_per_call), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_QfillWholeScreen(benchmark::State& state) {
  VirtualPC pc;
  for (auto _ : state) QFILL(1, 1, 25, 80, 32, 112);
  report_cells(state, 2000);
}
BENCHMARK(BM_QfillWholeScreen);

void BM_RecolorWholeScreen(benchmark::State& state) {
  VirtualPC pc;
  QFILL(1, 1, 25, 80, 32, 31);
  int16_t from = 31;
  for (auto _ : state) {
    RECOLOR(from, from ^ 2);
    from ^= 2;
  }
  report_cells(state, 2000);
}
BENCHMARK(BM_RecolorWholeScreen);

void BM_Savescrn(benchmark::State& state) {
  VirtualPC pc;
  ScreenImage image;
  for (auto _ : state) {
    SAVESCRN(image);
    benchmark::DoNotOptimize(image.data());
  }
  report_cells(state, 2000);
}
BENCHMARK(BM_Savescrn);

void BM_ZoomedMakewindow(benchmark::State& state) {
  VirtualPC pc;
  // The zoomed 15 x 60 window of the MakeWindow demo: eight full steps.
  int64_t cells = 0;
  ZoomSteps steps(2, 2, 15, 60);
  for (ZoomRect r; steps.next(r);) cells += r.rows > 2 && r.cols > 2 ? r.rows * r.cols : 0;
  for (auto _ : state) MAKEWINDOW(2, 2, 15, 60, 31, 2, 0, 1);
  report_cells(state, cells);
}
BENCHMARK(BM_ZoomedMakewindow);

}  // namespace
}  // namespace vitrine

BENCHMARK_MAIN();
