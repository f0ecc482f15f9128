#pragma once

#include <vector>

#include "vitrine/headless/headless_runner.hpp"

namespace vitrine::headless {

// The demonstration program, freshly loaded, on a PC of that profile.
RunResult run_demo_headless(const DisplayProfile& profile, std::vector<Key> keys, SnapshotSink& sink,
                            FrameSink* frames = nullptr, Nanos key_delay = 0);

}  // namespace vitrine::headless
