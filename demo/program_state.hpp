#pragma once

#include "vitrine/video/screen_image.hpp"

namespace vitrine::demo {

// The Save and Restore demo's screen images. Program-wide, like the menu
// block and the window record: each visit simply overwrites them.
inline ScreenImage FIRSTSAVE{};   // the explanation screen
inline ScreenImage SECONDSAVE{};  // ... with the first-level window
inline ScreenImage THIRDSAVE{};   // ... with the first- and second-level windows

// Gives every program-wide variable (menu block, window record, screen
// images) the value it has when the program is loaded, so that one process
// can run the program more than once.
void reset_program_state();

}  // namespace vitrine::demo
