#pragma once

#include <chrono>
#include <vector>

#include "vitrine/headless/headless_runner.hpp"

namespace vitrine::headless {

// The demonstration program, freshly loaded, on a PC of that profile; with
// `mouse`, its menus take the script's clicks (MENUMOUSE 1). Each step of
// the script comes `key_delay` after its wait began (see ScriptedPC).
RunResult run_demo_headless(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSinks snapshots,
                            FrameSinks frames = {}, bool mouse = false, std::chrono::nanoseconds key_delay = {});
// The same with the steps asked of `script` as the demo waits (see ScriptedPC).
RunResult run_demo_headless(const DisplayProfile& profile, ScriptSource& script, SnapshotSinks snapshots,
                            FrameSinks frames = {}, bool mouse = false, std::chrono::nanoseconds key_delay = {});

}  // namespace vitrine::headless
