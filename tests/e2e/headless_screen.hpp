#pragma once

// The demo's screens on the headless PC, to hold a terminal's against.

#include <vector>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::test {

// The screen the demo shows on the headless PC once the keys are used up
// and it waits for another, or once it has ended.
inline Frame headless_screen(const std::vector<Key>& keys, const DisplayProfile& profile = kVga) {
  demo::reset_program_state();
  VirtualPC pc(profile);
  for (const Key key : keys) pc.queue(key);
  try {
    demo::run_demo();
  } catch (const KeyboardStarved&) {
  }
  return Frame::of(pc.machine(), 0);
}

}  // namespace vitrine::test
