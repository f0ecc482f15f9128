#pragma once

#include <vector>

#include "vitrine/headless/key_script.hpp"

namespace vitrine::bench {

// The steps of the full tour in demo/full_tour.keys: the MakeWindow demo,
// the MakeMenu demo with each selection screen, left by Esc and by "Exit",
// the Save and Restore demo, Miscellaneous Utilities, Exit.
std::vector<headless::ScriptInput> full_tour_keys();

}  // namespace vitrine::bench
