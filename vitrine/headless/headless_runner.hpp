#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vitrine/headless/key_script.hpp"
#include "vitrine/headless/sinks.hpp"
#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::headless {

enum class RunEnd {
  kEnded,       // the program returned by itself
  kKeysRanOut,  // it waited for a key after the script's last one
};

struct RunResult {
  RunEnd end = RunEnd::kEnded;
  int snapshots = 0;
  Nanos time = 0;
};

// A person's pause before each key, so that a moving picture shows the
// screen waiting (vitrine-headless gives it with --gif and --webp).
inline constexpr std::chrono::milliseconds kRecordingKeyDelay{800};

// A headless PC whose keyboard and mouse are a script: each time the program
// polls an empty keyboard it takes a "key" snapshot and gets the script's
// next step (a key into the buffer, or a pointer event into the mouse
// driver, which this PC has installed), and every DELAY takes a "delay:N"
// snapshot before time passes.
class ScriptedPC : public VirtualPC {
 public:
  // Every snapshot goes to each of `snapshots`, and every frame and the
  // end of the run to each of `frames` (a sink, a braced list of them, or
  // none), so that one run writes several pictures and recordings; each
  // sink must outlive the run. Each step of the script comes `key_delay`
  // of emulated time after the program began to wait (and a run whose
  // script ran out ends that long after its last wait began), so that a
  // recording shows the screen waiting (kRecordingKeyDelay, say).
  ScriptedPC(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSinks snapshots,
             FrameSinks frames = {}, std::chrono::nanoseconds key_delay = {});
  // The same with steps asked of `script` one at a time, each once the
  // wait's snapshot is taken. A KeyScriptError it throws ends the run as
  // the script's end does, the frames' run_ended called, and run() then
  // throws it. `script` must outlive the PC.
  ScriptedPC(const DisplayProfile& profile, ScriptSource& script, SnapshotSinks snapshots, FrameSinks frames = {},
             std::chrono::nanoseconds key_delay = {});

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

  void snapshot(std::string reason);

  ScriptedPC(const DisplayProfile& profile, std::unique_ptr<ScriptSource> script, SnapshotSinks snapshots,
             FrameSinks frames, std::chrono::nanoseconds key_delay);

  std::unique_ptr<ScriptSource> owned_script_;
  ScriptSource& script_;
  SnapshotSinks snapshots_;
  FrameSinks frames_;
  Nanos key_delay_;
  std::exception_ptr script_error_;
  int taken_ = 0;
};

}  // namespace vitrine::headless
