/*
 * Runs a program against scripted input and records the machine at each wait. The program's own
 * keyboard polls and delays drive everything: the hooks called for them take a snapshot first,
 * then an idle keyboard consumes one script step. When the steps run out, an exception unwinds the
 * program back to run(), which reports how it ended.
 */
#include "vitrine/headless/headless_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vitrine::headless {
namespace {

// "delay:4"; a fractional pause keeps its fraction.
std::string delay_reason(double seconds) {
  char buf[48];
  // The bound keeps the cast within long long; infinity fails it and NaN fails the equality, so
  // both go to %g. 4.0 gives "delay:4", 2.5 gives "delay:2.5".
  if (seconds == std::floor(seconds) && std::fabs(seconds) < 1e15) {
    std::snprintf(buf, sizeof buf, "delay:%lld", static_cast<long long>(seconds));
  } else {
    std::snprintf(buf, sizeof buf, "delay:%g", seconds);
  }
  return buf;
}

}  // namespace

std::string Snapshot::text_at(int row, int col, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(char_at(row, col + i));
  return s;
}

ScriptedPC::ScriptedPC(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSink& sink,
                       FrameSink* frames)
    : VirtualPC(profile), script_(std::move(script)), sink_(sink), frames_(frames) {
  machine().mouse().install();
}

RunResult ScriptedPC::run(const std::function<void()>& program) {
  RunEnd end = RunEnd::kEnded;
  try {
    program();
  } catch (const KeysRanOut&) {
    end = RunEnd::kKeysRanOut;
  }
  // A run that lacked keys already ended with a "key" snapshot, taken just before the throw.
  if (end == RunEnd::kEnded) snapshot("exit");
  if (frames_) frames_->run_ended(machine());
  return {end, taken_, now()};
}

Nanos ScriptedPC::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  if (frames_) frames_->frame_ended(pc, frame, at);
  return at;
}

int64_t ScriptedPC::next_frame_wanted(const Machine& pc, int64_t frame) {
  return frames_ ? frames_->next_frame_wanted(pc, frame) : VirtualPC::next_frame_wanted(pc, frame);
}

void ScriptedPC::keyboard_idle(Machine& pc) {
  snapshot("key");
  if (next_ == script_.size()) throw KeysRanOut{};
  const ScriptInput step = script_[next_++];
  switch (step.kind()) {
    case ScriptInput::kKey:
      pc.keyboard().push(step.key());
      break;
    case ScriptInput::kPress:
      // Script cells count from 1 and the mouse driver's from 0: "press:1,1" arrives as 0, 0.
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
  sink_.take(s);
  // Counted after the sink returns, so the first snapshot has seq 0 and taken_ ends as their
  // number.
  ++taken_;
}

}  // namespace vitrine::headless
