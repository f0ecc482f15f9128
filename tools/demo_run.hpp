#pragma once

#include <vector>

#include "vitrine/headless/headless_runner.hpp"

namespace vitrine::headless {

// The demonstration program, freshly loaded, on a PC of that profile; with
// `mouse`, its menus take the script's clicks (MENUMOUSE 1).
RunResult run_demo_headless(const DisplayProfile& profile, std::vector<ScriptInput> script, SnapshotSink& sink,
                            FrameSink* frames = nullptr, bool mouse = false);

}  // namespace vitrine::headless
