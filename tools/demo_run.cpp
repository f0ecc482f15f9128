/*
 * Runs the demonstration on a PC fed by a script, with a ready list of steps wrapped as a source
 * first.
 */
#include "tools/demo_run.hpp"

#include <utility>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"

namespace vitrine::headless {

RunResult run_demo_headless(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSinks snapshots,
                            FrameSinks frames, bool mouse, std::chrono::nanoseconds key_delay) {
  ScriptSteps steps(std::move(script));
  return run_demo_headless(profile, steps, std::move(snapshots), std::move(frames), mouse, key_delay);
}

RunResult run_demo_headless(const DisplayProfile& profile, ScriptSource& script, SnapshotSinks snapshots,
                            FrameSinks frames, bool mouse, std::chrono::nanoseconds key_delay) {
  ScriptedPC pc(profile, script, std::move(snapshots), std::move(frames), key_delay);
  demo::reset_program_state();
  // Set after the reset, so that the reset cannot undo the caller's choice.
  demo::menus_take_mouse = mouse;
  // The run is over when this returns, so `pc` and `script` need live no longer.
  return pc.run(demo::run_demo);
}

}  // namespace vitrine::headless
