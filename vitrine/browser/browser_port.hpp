#pragma once

#include <functional>

#include "vitrine/display/port.hpp"

namespace vitrine {

// The page's side of the display: the browser's clock, a sleep that the
// page ends at its deadline or when a key is typed (the program is
// suspended meanwhile, the page stays responsive), keys and pointer events
// the page queued, and frames handed to `show`.
//
// Only in a WebAssembly build made with ASYNCIFY and the page's script
// (browser_port.js) linked in.
class BrowserPort final : public DisplayPort {
 public:
  explicit BrowserPort(std::function<void(const Frame&)> show) : show_(std::move(show)) {}

  Nanos clock() override;
  bool wait_until(Nanos deadline) override;
  void read_input(KeyboardBuffer& keys) override;
  void present(const Frame& frame) override { show_(frame); }
  // Taps and clicks on the canvas go to the driver while it is on, and are
  // dropped while it is off.
  void use_mouse(MouseDriver* mouse) override { mouse_ = mouse; }

 private:
  std::function<void(const Frame&)> show_;
  MouseDriver* mouse_ = nullptr;
};

}  // namespace vitrine
