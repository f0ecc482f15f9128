/*
 * Builds a scripted PC from the profile, the script and the sinks, resets the demo's global state,
 * sets its mouse flag and then runs it there.
 */
#include "tools/demo_run.hpp"

#include <utility>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"

namespace vitrine::headless {

RunResult run_demo_headless(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSink& sink,
                            FrameSink* frames, bool mouse) {
  ScriptedPC pc(profile, std::move(script), sink, frames);
  demo::reset_program_state();
  demo::menus_take_mouse = mouse;
  return pc.run(demo::run_demo);
}

}  // namespace vitrine::headless
