#pragma once

#include <cstdint>

#include "vitrine/browser/browser_port.hpp"
#include "vitrine/browser/frame_canvas.hpp"
#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/hosted_pc.hpp"
#include "vitrine/display/output_port.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine {

// The page as a host (see HostedPC): each frame drawn on the page's canvas
// as it ends, at the adapter's pace from the browser's clock, in the
// adapter's look; keys typed on the page going into the PC's keyboard
// buffer, taps and clicks on the canvas into its mouse driver while the
// program has it on. The page reads the PC it runs (current()) while it
// runs, and the picture and snapshot it was left with after.
class BrowserHost final : public PlatformHost, public OutputPort {
 public:
  // `name` is the program's, as for every host; the page says its own.
  explicit BrowserHost(const AdapterChoice& adapter = {}, std::string_view name = {});

  InputSource& input() override { return input_; }
  OutputPort& output() override { return *this; }
  void attached(Machine& pc) override;
  void detached(Machine& pc, const Frame& last) override;
  // The page is told, and shows the error.
  void ended(std::string_view name, int status, const std::string& error) override;

  void present(const Frame& frame) override;
  // The frames of the next cursor phase too: the page draws its blink.
  FramesWanted frames_wanted() const override { return {.blink_phases = true, .cursor_phases = true}; }

  // The PC on the page: set while one runs.
  const Machine* machine() const { return machine_; }
  Machine* machine() { return machine_; }
  // Whether the program waits for a key now, and since when (machine time).
  bool waiting() const { return input_.waiting(); }
  Nanos waiting_since() const { return input_.waiting_since(); }
  // The number of the frame last shown.
  int64_t frame_shown() const { return shown_; }
  // The screen cell (0-based) under a point of the picture, in its pixels;
  // a point in the margin gives the nearest cell.
  PointerCell cell_at(int x, int y) const;

  // The host whose PC is on the page, if any.
  static BrowserHost* current();

 private:
  void draw_on_page();

  PictureGeometry geometry_;
  FrameCanvas canvas_;
  BrowserInput input_;
  Machine* machine_ = nullptr;
  int64_t shown_ = -1;
  BrowserHost* previous_ = nullptr;
};

}  // namespace vitrine
