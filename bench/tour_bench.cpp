// The headless runner's full tour, and the terminal output the renderer
// makes of its frames, against the least any renderer must send.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/full_tour.hpp"
#include "bench/output_bound.hpp"
#include "bench/tour_frames.hpp"
#include "tools/demo_run.hpp"
#include "vitrine/display/renderer.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/record/ansi_painter.hpp"

namespace vitrine::bench {
namespace {

// The colour depth of the measuring script's terminal (xterm-256color).
constexpr ansi::ColourDepth kDepth = ansi::ColourDepth::kCube256;

// Drops every snapshot, so the timing holds no cost of storing or writing pictures.
class DiscardSnapshots : public headless::SnapshotSink {
 public:
  void take(const headless::Snapshot&) override {}
};

// As vitrine-headless plays it, keys already parsed.
void BM_HeadlessFullTour(benchmark::State& state) {
  const std::vector<headless::ScriptInput> keys = full_tour_keys();
  DiscardSnapshots sink;
  Nanos virtual_time = 0;
  for (auto _ : state) {
    const headless::RunResult r = headless::run_demo_headless(kVga, keys, sink);
    if (r.end != headless::RunEnd::kEnded) state.SkipWithError("the tour did not end by itself");
    virtual_time = r.time;
  }
  // The rate counter multiplies by the iterations and divides by the time they took: 60 virtual
  // seconds, played 3 times in 0.6 s, give a speedup of 300.
  const double seconds = static_cast<double>(virtual_time) / 1e9;
  state.counters["virtual_s"] = seconds;
  // Virtual seconds per real second.
  state.counters["speedup"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessFullTour)->Unit(benchmark::kMillisecond);

// The recorded tour with its bounds; bound[i] belongs to frames[i], so both vectors have the same
// length.
struct TourFrames {
  std::vector<Frame> frames;
  std::vector<int64_t> bound;  // per frame
  int64_t total_bound = 0;
  int64_t changed_frames = 0;
};

// Plays and records the tour on the first call only; later calls, from either output benchmark,
// get the same object. tour_output calls it before its timed loop, so the recording is not timed.
const TourFrames& tour_frames() {
  static const TourFrames tour = [] {
    TourFrames t;
    play_full_tour([&t](const Frame& f) { t.frames.push_back(f); });
    OutputBound bound(kDepth);
    for (const Frame& f : t.frames) {
      t.bound.push_back(bound.next(f));
      t.total_bound += t.bound.back();
      if (t.bound.back() > 0) ++t.changed_frames;
    }
    return t;
  }();
  return tour;
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// Every frame of the tour through the renderer into escape sequences; with
// `whole`, each frame is repainted whole, as a naive host does.
void tour_output(benchmark::State& state, bool whole) {
  const TourFrames& tour = tour_frames();
  std::vector<int64_t> bytes(tour.frames.size());
  for (auto _ : state) {
    // New in each iteration, so none starts from the last frame of the one before.
    Renderer renderer;
    record::AnsiPainter painter(kScreenCols, kDepth);
    for (size_t i = 0; i < tour.frames.size(); ++i) {
      if (whole) renderer.redraw();
      renderer.render(tour.frames[i], painter);
      bytes[i] = static_cast<int64_t>(painter.take().size());
    }
  }
  int64_t total = 0;
  std::vector<double> ratios;
  for (size_t i = 0; i < bytes.size(); ++i) {
    total += bytes[i];
    // Frames with a zero bound have no ratio, but their bytes still count in the total.
    if (tour.bound[i] > 0) ratios.push_back(static_cast<double>(bytes[i]) / static_cast<double>(tour.bound[i]));
  }
  const auto frames = static_cast<double>(tour.frames.size());
  const auto changed = static_cast<double>(tour.changed_frames);
  state.counters["frames"] = frames;
  state.counters["changed_frames"] = changed;
  state.counters["bytes"] = static_cast<double>(total);
  state.counters["bound"] = static_cast<double>(tour.total_bound);
  // The ratio of the sums, where large frames weigh more: 100 bytes against 10 and 1000 against
  // 1000 give 1.09 here, but single ratios of 10 and 1.
  state.counters["over_bound"] = static_cast<double>(total) / static_cast<double>(tour.total_bound);
  state.counters["bytes_per_changed_frame"] = static_cast<double>(total) / changed;
  state.counters["bound_per_changed_frame"] = static_cast<double>(tour.total_bound) / changed;
  state.counters["frame_ratio_median"] = quantile(ratios, 0.5);
  state.counters["frame_ratio_p95"] = quantile(ratios, 0.95);
  state.counters["frame_ratio_max"] = quantile(ratios, 1.0);
  // Inverted, the rate becomes seconds per frame: 2000 frames, played 10 times in 4 s, give
  // 0.0002.
  state.counters["per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TourOutputChanges(benchmark::State& state) { tour_output(state, false); }
BENCHMARK(BM_TourOutputChanges)->Unit(benchmark::kMillisecond);

void BM_TourOutputFullRepaint(benchmark::State& state) { tour_output(state, true); }
BENCHMARK(BM_TourOutputFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vitrine::bench
