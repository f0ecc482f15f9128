/*
 * Runs a key script headless on the VGA profile and turns the runner's end-of-frame calls into
 * Frame values for the caller's function, while snapshots are dropped.
 */
#include "bench/tour_frames.hpp"

#include "bench/full_tour.hpp"
#include "tools/demo_run.hpp"

namespace vitrine::bench {
namespace {

class DiscardSnapshots : public headless::SnapshotSink {
 public:
  void take(const headless::Snapshot&) override {}
};

class EachFrame : public headless::FrameSink {
 public:
  explicit EachFrame(const std::function<void(const Frame&)>& each) : each_(each) {}
  void frame_ended(const Machine& pc, int64_t frame, Nanos) override { each_(Frame::of(pc, frame)); }
  void run_ended(const Machine&) override {}

 private:
  // Held by reference, not copied, so the function must outlive this object; play_demo keeps both
  // alive until the run has returned.
  const std::function<void(const Frame&)>& each_;
};

}  // namespace

headless::RunResult play_full_tour(const std::function<void(const Frame&)>& each) {
  return play_demo(full_tour_keys(), each);
}

headless::RunResult play_demo(const std::vector<headless::ScriptInput>& keys,
                              const std::function<void(const Frame&)>& each) {
  DiscardSnapshots snapshots;
  EachFrame frames(each);
  return headless::run_demo_headless(kVga, keys, snapshots, &frames);
}

}  // namespace vitrine::bench
