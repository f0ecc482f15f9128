#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::headless {

// The machine as it stood when the program began to wait.
struct Snapshot {
  int seq = 0;
  std::string reason;                      // "delay:N", "key" or "exit"
  Nanos time = 0;                          // virtual time since power-on
  uint8_t border = 0;                      // last value written to the colour-select register
  Cursor cursor;                           // 1-based
  uint8_t color = 0;                       // console colour
  std::array<uint8_t, kPageBytes> page{};  // page 0, character then attribute

  int64_t time_ms() const { return time / 1'000'000; }
  uint8_t char_at(int row, int col) const { return page[offset(row, col)]; }
  uint8_t attr_at(int row, int col) const { return page[offset(row, col) + 1]; }
  std::string text_at(int row, int col, int length) const;

 private:
  static size_t offset(int row, int col) { return static_cast<size_t>(page_offset(PcCell{row, col})); }
};

class SnapshotSink {
 public:
  virtual ~SnapshotSink() = default;
  virtual void take(const Snapshot& snapshot) = 0;
};

// Keeps every snapshot in memory.
class SnapshotRecorder : public SnapshotSink {
 public:
  void take(const Snapshot& snapshot) override { snapshots.push_back(snapshot); }
  std::vector<Snapshot> snapshots;
};

// Hands each snapshot to every sink it holds, in their order. It keeps
// pointers only: each sink must outlive it.
class SnapshotSinks : public SnapshotSink {
 public:
  SnapshotSinks() = default;
  SnapshotSinks(SnapshotSink& sink) : sinks_{&sink} {}  // implicit: one sink stands for a list of one
  // Null pointers are left out, so that an output not asked for can be
  // passed as it is.
  SnapshotSinks(std::initializer_list<SnapshotSink*> sinks);

  void add(SnapshotSink* sink);
  bool empty() const { return sinks_.empty(); }

  void take(const Snapshot& snapshot) override;

 private:
  std::vector<SnapshotSink*> sinks_;
};

// Receives every finished frame of a run, for recordings.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Frame `frame` began its vertical blank at `at`: page 0 holds its picture.
  // Frames whose picture cannot differ from the last one's are not handed
  // unless asked for below.
  virtual void frame_ended(const Machine& pc, int64_t frame, Nanos at) = 0;
  // After frame `frame`, the first frame to be handed even if nothing is
  // written meanwhile (see Host::next_frame_wanted); the default is every
  // frame.
  virtual int64_t next_frame_wanted(const Machine&, int64_t frame) { return frame + 1; }
  // The run is over, by itself or for want of keys: the machine as left.
  virtual void run_ended(const Machine& pc) = 0;
};

// Hands each frame to every sink it holds, in their order, so that one run
// writes several recordings; it wants a frame when any of them does, and
// none when it holds none. It keeps pointers only: each sink must outlive
// it.
class FrameSinks : public FrameSink {
 public:
  FrameSinks() = default;
  FrameSinks(FrameSink* sink);  // implicit: one sink, or none, stands for a list
  // Null pointers are left out, as above.
  FrameSinks(std::initializer_list<FrameSink*> sinks);

  void add(FrameSink* sink);
  bool empty() const { return sinks_.empty(); }

  void frame_ended(const Machine& pc, int64_t frame, Nanos at) override;
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void run_ended(const Machine& pc) override;

 private:
  std::vector<FrameSink*> sinks_;
};

}  // namespace vitrine::headless
