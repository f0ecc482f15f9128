#include "tools/demo_run.hpp"

#include <utility>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"

namespace vitrine::headless {

RunResult run_demo_headless(const DisplayProfile& profile, std::vector<Key> keys, SnapshotSink& sink, FrameSink* frames,
                            Nanos key_delay) {
  ScriptedPC pc(profile, std::move(keys), sink, frames, key_delay);
  demo::reset_program_state();
  return pc.run(demo::run_demo);
}

}  // namespace vitrine::headless
