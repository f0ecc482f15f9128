#pragma once

#include "vitrine/display/input_source.hpp"

namespace vitrine {

// The page's input: the browser's clock, a sleep that the page ends at its
// deadline or when a key is typed (the program is suspended meanwhile, the
// page stays responsive), the keys and pointer events the page queued.
// The page is told when the program starts and stops waiting for a key.
//
// Only in a WebAssembly build made with ASYNCIFY and the page's script
// (browser_port.js) linked in.
class BrowserInput final : public InputSource {
 public:
  Nanos clock() override;
  bool wait_until(Nanos deadline, const KeyboardBuffer& keys) override;
  // Every key queued: the page's queue cannot keep them.
  void read_input(KeyboardBuffer& keys) override;
  int mouse_buttons() const override { return kMouseButtons; }
  // Taps and clicks on the canvas go to the driver while it is on, and are
  // dropped while it is off.
  void use_mouse(MouseDriver* mouse) override { mouse_ = mouse; }
  void key_wait(bool waiting, Nanos at) override;

  // Whether the program waits for a key now, and since when (machine time).
  bool waiting() const { return waiting_; }
  Nanos waiting_since() const { return waiting_since_; }

 private:
  MouseDriver* mouse_ = nullptr;
  bool waiting_ = false;
  Nanos waiting_since_ = 0;
};

}  // namespace vitrine
