#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vitrine/headless/key_script.hpp"
#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/machine.hpp"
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
  static size_t offset(int row, int col) { return static_cast<size_t>(((row - 1) * kScreenCols + (col - 1)) * 2); }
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

enum class RunEnd {
  kEnded,       // the program returned by itself
  kKeysRanOut,  // it waited for a key after the script's last one
};

struct RunResult {
  RunEnd end = RunEnd::kEnded;
  int snapshots = 0;
  Nanos time = 0;
};

// A headless PC whose keyboard and mouse are a script: each time the program
// polls an empty keyboard it takes a "key" snapshot and gets the script's
// next step (a key into the buffer, or a pointer event into the mouse
// driver, which this PC has installed), and every DELAY takes a "delay:N"
// snapshot before time passes.
class ScriptedPC : public VirtualPC {
 public:
  // `frames`, when given, sees the frames and the end of the run. Each
  // step of the script comes `key_delay` of emulated time after the program
  // began to wait (and a run whose script ran out ends that long after its
  // last wait began), so that a recording shows the screen waiting.
  ScriptedPC(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSink& sink,
             FrameSink* frames = nullptr, Nanos key_delay = 0);
  // The same with steps asked of `script` one at a time, each once the
  // wait's snapshot is taken. A KeyScriptError it throws ends the run as
  // the script's end does, the frames' run_ended called, and run() then
  // throws it. `script` must outlive the PC.
  ScriptedPC(const DisplayProfile& profile, ScriptSource& script, SnapshotSink& sink, FrameSink* frames = nullptr,
             Nanos key_delay = 0);

  // Runs the program on this PC until it returns (then an "exit" snapshot)
  // or waits for a key once the script is used up.
  RunResult run(const std::function<void()>& program);

 protected:
  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override;
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void keyboard_idle(Machine& pc) override;
  void delay_started(Machine& pc, double seconds) override;

 private:
  struct KeysRanOut {};

  ScriptedPC(const DisplayProfile& profile, std::unique_ptr<ScriptSource> script, SnapshotSink& sink, FrameSink* frames,
             Nanos key_delay);

  void snapshot(std::string reason);

  std::unique_ptr<ScriptSource> owned_script_;
  ScriptSource& script_;
  SnapshotSink& sink_;
  FrameSink* frames_;
  Nanos key_delay_;
  std::exception_ptr script_error_;
  int taken_ = 0;
};

}  // namespace vitrine::headless
