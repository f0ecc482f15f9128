#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/font/psf_font.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/picture/screen_picture.hpp"

namespace vitrine::record {

// A rectangle of a picture's pixels; empty when its width or height is 0.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  // The smallest rectangle holding both.
  PixelRect merged(const PixelRect& other) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Turns the frames of a run into the frames of an animation: the PNG
// renderer's picture (see screen_picture) of every machine frame that
// looks different, its blink and cursor phases included, each shown from
// the time its frame began, until the next. Times are counted in the
// format's unit from the start of the run (the first picture shows from
// 0) and rounded against the emulated clock, never summed, so nothing
// drifts. A picture that would show for less than `min_units` is merged
// into the next: the later picture is shown from the earlier one's start.
// The last picture shows until the run's end, and for `min_units` at
// least.
class AnimationWriter : public headless::FrameSink {
 public:
  void frame_ended(const Machine& pc, int64_t frame, Nanos at) override;
  // The next blink phase while a cell blinks, and the cursor's next phase
  // while it is drawn.
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void run_ended(const Machine& pc) override;

  // Animation frames written so far.
  int frames() const { return frames_; }

 protected:
  // Throws FontError unless the fonts are 8 dots wide and as high as the
  // adapter's cell. With `cursor`, the cursor is drawn in its shown phase.
  AnimationWriter(std::vector<font::PsfFont> fonts, const AdapterChoice& adapter, bool cursor, Nanos unit,
                  int64_t min_units);

  // One animation frame: `picture` from `start` for `duration` units;
  // `changed` holds every pixel that differs from the frame before (the
  // whole picture for the first).
  virtual void put(const picture::Picture& picture, const PixelRect& changed, int64_t start, int64_t duration) = 0;
  // The animation is whole: `end` units long.
  virtual void finish(int64_t end) = 0;

  const Look& look() const { return look_; }

 private:
  void show(const Frame& frame, Nanos at);
  PixelRect cell_rect(int cell) const;
  bool same_cell(int cell) const;
  void fill_margin(picture::Picture& picture, uint8_t colour) const;
  int64_t units(Nanos t) const { return (t + unit_ / 2) / unit_; }

  std::vector<font::PsfFont> fonts_;
  picture::GlyphTable glyphs_;
  Look look_;
  bool cursor_;
  Nanos unit_;
  int64_t min_units_;

  picture::Picture picture_;       // the picture of the frames since `start_`
  picture::Picture next_;          // the cells that may change, drawn anew
  std::optional<uint8_t> border_;  // the colour of its margin; none before the first frame
  Frame last_;                     // the last frame shown: its page, cursor and phases
  std::optional<BiosCursor> cursor_at_;
  std::optional<std::pair<int, int>> cursor_lines_;  // the lines it was drawn over
  bool hidden_ = false;
  PixelRect changed_;  // since the last frame put
  int64_t start_ = 0;  // when `picture_` began to show, in units
  int frames_ = 0;
  bool finished_ = false;
};

}  // namespace vitrine::record
