#pragma once

#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/machine/mouse.hpp"

namespace vitrine {

// A host's input seam: its clock, a sleep that input interrupts, the keys
// typed and the pointer's events. The pacing calls it; it knows no frames.
class InputSource {
 public:
  virtual ~InputSource() = default;

  // A monotonic clock in nanoseconds, from any origin.
  virtual Nanos clock() = 0;
  // Sleeps until clock() reaches `deadline` (kNever: no end), input waits
  // to be read, or the picture must be presented again (the display was
  // resized or uncovered); true for the last two. Typed keys that `keys`
  // has no room for do not end it: they wait where they are. Never spins,
  // and wakes for nothing else: the host sleeps in it while nothing changes.
  virtual bool wait_until(Nanos deadline, const KeyboardBuffer& keys) = 0;
  // Takes what has been typed, without blocking, into the keyboard buffer;
  // a source that can leave keys where they came from takes no more than
  // the buffer has room for, else the rest is dropped, as on the PC.
  virtual void read_input(KeyboardBuffer& keys) = 0;

  // The buttons of the pointer it has, for the PC's mouse driver; 0 for
  // none (the driver is then absent).
  virtual int mouse_buttons() const { return 0; }
  // The program has turned its mouse driver on (`mouse`) or off (nullptr).
  // A source with a pointer puts the pointer's events into the driver, from
  // read_input, while it is on; `mouse` outlives the source's use of it.
  virtual void use_mouse(MouseDriver* mouse) { (void)mouse; }
  // The program began (true) or stopped (false) waiting for a key, at
  // machine time `at`; told only when that changes.
  virtual void key_wait(bool waiting, Nanos at) { (void)waiting, (void)at; }
};

}  // namespace vitrine
