#pragma once

#include <cstdint>

#include "vitrine/browser/browser_port.hpp"
#include "vitrine/browser/frame_canvas.hpp"
#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/paced_host.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine {

// The emulated PC on the page, installed as the current PC for its
// lifetime: each frame drawn on the page's canvas as it ends, at the
// adapter's pace from the browser's clock, keys typed on the page going
// into the PC's keyboard buffer, taps and clicks on the canvas into its
// mouse driver (installed, and used while the program has it on). The page
// is told when the program starts and stops waiting for a key.
class BrowserPC {
 public:
  explicit BrowserPC(const AdapterChoice& adapter = {});
  ~BrowserPC();
  BrowserPC(const BrowserPC&) = delete;
  BrowserPC& operator=(const BrowserPC&) = delete;

  Machine& machine() { return machine_; }
  const Machine& machine() const { return machine_; }

  // Whether the program waits for a key now, and since when (machine time).
  bool waiting() const { return host_.waiting; }
  Nanos waiting_since() const { return host_.waiting_since; }
  // The number of the frame last shown.
  int64_t frame_shown() const { return shown_; }
  // The screen cell (0-based) under a point of the picture, in its pixels;
  // a point in the margin gives the nearest cell.
  PointerCell cell_at(int x, int y) const;

  // The PC that is on the page, if any.
  static BrowserPC* current();

 private:
  // The pacing, watching for the program's key waits.
  struct Host : PacedHost {
    using PacedHost::PacedHost;
    Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override;
    void keyboard_idle(Machine& pc) override;
    // The frames of the next blink phase, and of the next cursor phase
    // while the cursor is on the screen: the page draws its blink.
    int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
    void set_waiting(bool now_waiting, Nanos at);
    bool idle = false;
    bool waiting = false;
    Nanos waiting_since = 0;
  };

  void show(const Frame& frame);
  void draw_on_page();

  PictureGeometry geometry_;
  FrameCanvas canvas_;
  BrowserPort port_;
  Machine machine_;
  Host host_;
  PcScope scope_;
  int64_t shown_ = -1;
  BrowserPC* previous_;
};

}  // namespace vitrine
