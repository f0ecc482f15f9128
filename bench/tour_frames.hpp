#pragma once

#include <functional>

#include "vitrine/display/frame.hpp"
#include "vitrine/headless/headless_runner.hpp"

namespace vitrine::bench {

// Plays the full tour headless on the VGA profile and hands every frame
// of it, in order, to `each`.
headless::RunResult play_full_tour(const std::function<void(const Frame&)>& each);

}  // namespace vitrine::bench
