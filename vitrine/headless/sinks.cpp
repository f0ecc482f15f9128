/*
 * Passes one run's snapshots and frames on to several sinks. The constructors defined here fill
 * their lists through add(), which drops null pointers, so the forwarding loops can call each
 * pointer unchecked. Calls go out in list order, and a sink that throws keeps the later ones from
 * being called.
 */
#include "vitrine/headless/sinks.hpp"

#include <algorithm>

namespace vitrine::headless {

std::string Snapshot::text_at(int row, int col, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(char_at(row, col + i));
  return s;
}

SnapshotSinks::SnapshotSinks(std::initializer_list<SnapshotSink*> sinks) {
  for (SnapshotSink* sink : sinks) add(sink);
}

void SnapshotSinks::add(SnapshotSink* sink) {
  if (sink) sinks_.push_back(sink);
}

void SnapshotSinks::take(const Snapshot& snapshot) {
  for (SnapshotSink* sink : sinks_) sink->take(snapshot);
}

FrameSinks::FrameSinks(FrameSink* sink) { add(sink); }

FrameSinks::FrameSinks(std::initializer_list<FrameSink*> sinks) {
  for (FrameSink* sink : sinks) add(sink);
}

void FrameSinks::add(FrameSink* sink) {
  if (sink) sinks_.push_back(sink);
}

void FrameSinks::frame_ended(const Machine& pc, int64_t frame, Nanos at) {
  for (FrameSink* sink : sinks_) sink->frame_ended(pc, frame, at);
}

int64_t FrameSinks::next_frame_wanted(const Machine& pc, int64_t frame) {
  // Starting from kNoFrame leaves an empty list asking for nothing; sinks that want frames 12 and
  // 30 give 12.
  int64_t next = kNoFrame;
  for (FrameSink* sink : sinks_) next = std::min(next, sink->next_frame_wanted(pc, frame));
  return next;
}

void FrameSinks::run_ended(const Machine& pc) {
  for (FrameSink* sink : sinks_) sink->run_ended(pc);
}

}  // namespace vitrine::headless
