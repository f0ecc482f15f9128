/*
 * Runs a program on an emulated PC whose input comes from a script, and hands snapshots and frames
 * to sinks. run() calls the program; whenever that waits on an empty keyboard, keyboard_idle()
 * takes a snapshot, lets the key delay pass and feeds in one step. When no step is left, a private
 * exception unwinds the program back to run(), which tells the frame sinks and reports how the run
 * ended.
 */
#include "vitrine/headless/headless_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace vitrine::headless {
namespace {

// "delay:4"; a fractional pause keeps its fraction.
std::string delay_reason(double seconds) {
  char buf[48];
  // Whole numbers avoid %g, which would print 2000000 as 2e+06. The bound keeps the cast within
  // long long; 0.5 goes the other way and gives "delay:0.5".
  if (seconds == std::floor(seconds) && std::fabs(seconds) < 1e15) {
    std::snprintf(buf, sizeof buf, "delay:%lld", static_cast<long long>(seconds));
  } else {
    std::snprintf(buf, sizeof buf, "delay:%g", seconds);
  }
  return buf;
}

}  // namespace

ScriptedPC::ScriptedPC(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSinks snapshots,
                       FrameSinks frames, std::chrono::nanoseconds key_delay)
    : ScriptedPC(profile, std::make_unique<ScriptSteps>(std::move(script)), std::move(snapshots), std::move(frames),
                 key_delay) {}

ScriptedPC::ScriptedPC(const DisplayProfile& profile, ScriptSource& script, SnapshotSinks snapshots, FrameSinks frames,
                       std::chrono::nanoseconds key_delay)
    : VirtualPC(profile),
      script_(script),
      snapshots_(std::move(snapshots)),
      frames_(std::move(frames)),
      key_delay_(key_delay.count()) {
  machine().mouse().install();
}

ScriptedPC::ScriptedPC(const DisplayProfile& profile, std::unique_ptr<ScriptSource> script, SnapshotSinks snapshots,
                       FrameSinks frames, std::chrono::nanoseconds key_delay)
    : ScriptedPC(profile, *script, std::move(snapshots), std::move(frames), key_delay) {
  // script_ already refers to the object; moving the pointer does not move what it points to, so
  // the reference stays good.
  owned_script_ = std::move(script);
}

RunResult ScriptedPC::run(const std::function<void()>& program) {
  RunEnd end = RunEnd::kEnded;
  try {
    program();
  } catch (const KeysRanOut&) {
    end = RunEnd::kKeysRanOut;
  }
  // A run out of keys already took its last snapshot, "key", when the final wait began.
  if (end == RunEnd::kEnded) snapshot("exit");
  frames_.run_ended(machine());
  // Thrown only after run_ended, so that the frame sinks hear of the end first. The exchange
  // clears the member, so the error is thrown once.
  if (script_error_) std::rethrow_exception(std::exchange(script_error_, nullptr));
  return {end, taken_, now()};
}

Nanos ScriptedPC::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  frames_.frame_ended(pc, frame, at);
  return at;
}

int64_t ScriptedPC::next_frame_wanted(const Machine& pc, int64_t frame) {
  return frames_.empty() ? VirtualPC::next_frame_wanted(pc, frame) : frames_.next_frame_wanted(pc, frame);
}

void ScriptedPC::keyboard_idle(Machine& pc) {
  // Taken before the delay, so its time is the moment the wait began.
  snapshot("key");
  if (key_delay_ > 0) pc.advance_to(pc.now() + key_delay_);
  std::optional<ScriptInput> next;
  try {
    next = script_.next();
  } catch (const KeyScriptError&) {
    // Kept for run() to throw: `next` stays empty, so the program unwinds just as at the script's
    // end.
    script_error_ = std::current_exception();
  }
  if (!next) throw KeysRanOut{};
  const ScriptInput step = *next;
  switch (step.kind()) {
    case ScriptInput::kKey:
      pc.keyboard().push(step.key());
      break;
    case ScriptInput::kPress:
      // Script cells count from 1, the mouse's from 0: 1,1 becomes 0,0.
      pc.mouse().press(kLeftButton, step.row() - 1, step.col() - 1);
      break;
    case ScriptInput::kRelease:
      pc.mouse().release(kLeftButton, step.row() - 1, step.col() - 1);
      break;
  }
}

void ScriptedPC::delay_started(Machine&, double seconds) { snapshot(delay_reason(seconds)); }

void ScriptedPC::snapshot(std::string reason) {
  Snapshot s;
  s.seq = taken_;
  s.reason = std::move(reason);
  s.time = now();
  s.border = border();
  s.cursor = cursor();
  s.color = console_color();
  const auto page = machine().page0();
  std::copy(page.begin(), page.end(), s.page.begin());
  snapshots_.take(s);
  ++taken_;
}

}  // namespace vitrine::headless
