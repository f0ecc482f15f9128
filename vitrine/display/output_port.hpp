#pragma once

#include "vitrine/display/frame.hpp"

namespace vitrine {

// Which frames a port is handed beyond those in which something was
// written: a port that draws the blink (or the cursor's blink) itself
// wants the frames at which its phase turns; one that repaints as it goes,
// every frame.
struct FramesWanted {
  bool blink_phases = true;    // while a cell of page 0 blinks
  bool cursor_phases = false;  // while the cursor is on the screen
  bool every_frame = false;
};

// A host's output seam: somewhere to present frames.
class OutputPort {
 public:
  virtual ~OutputPort() = default;

  // Shows the frame; what is already shown costs nothing to show again.
  virtual void present(const Frame& frame) = 0;
  // Asked once, as the pacing is set up.
  virtual FramesWanted frames_wanted() const { return {}; }
};

}  // namespace vitrine
