#pragma once

#include "vitrine/display/frame.hpp"
#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/mouse.hpp"

namespace vitrine {

// What the pacing needs of a display: a clock, a sleep that input
// interrupts, the keys typed (and the pointer), and somewhere to show frames.
class DisplayPort {
 public:
  virtual ~DisplayPort() = default;

  // A monotonic clock in nanoseconds, from any origin.
  virtual Nanos clock() = 0;
  // Sleeps until clock() reaches `deadline` (kNever: no end), input waits
  // to be read, or the picture must be presented again (the display was
  // resized or uncovered); true for the last two. Never spins, and wakes
  // for nothing else: the host sleeps in it for as long as nothing changes.
  virtual bool wait_until(Nanos deadline) = 0;
  // Takes what has been typed, without blocking, into the keyboard buffer.
  // What does not fit is the port's to keep (the terminal holds a paste's
  // rest and hands it over as the program makes room, its wait_until
  // returning at once while it holds keys and the buffer has room) or to
  // drop, as the PC did.
  virtual void read_input(KeyboardBuffer& keys) = 0;
  // Shows the frame; what is already shown costs nothing to show again.
  virtual void present(const Frame& frame) = 0;
  // The program has turned its mouse driver on (`mouse`) or off (nullptr).
  // A port with a pointer puts the pointer's events into the driver, from
  // read_input, while it is on; `mouse` outlives the port's use of it.
  // Ports without one need do nothing.
  virtual void use_mouse(MouseDriver* mouse) { (void)mouse; }
};

}  // namespace vitrine
