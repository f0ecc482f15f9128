#pragma once

// The PC's own pixels in a terminal that takes sixel or kitty graphics:
// the picture library's picture of each frame, only its changed part sent.
// Internal to the terminal host; knows no curses.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/picture/frame_picture.hpp"
#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/pixel_layout.hpp"
#include "vitrine/terminal/internal/terminal_painter.hpp"

namespace vitrine {

class PixelScreen {
 public:
  // `protocol` is sixel or kitty; kitty's image is number `image_id`. The
  // fonts must be as high as the look's cell lines. `border_cells`: the
  // terminal's colours come near enough the adapter's that the cells
  // around the picture are filled in the border colour.
  PixelScreen(PixelProtocol protocol, const Look& look, std::vector<font::PsfFont> fonts, uint32_t image_id,
              bool border_cells);

  // The terminal's size in cells and its cell's in pixels (when known):
  // the picture laid out again, drawn whole at the next present(). False
  // when it does not fit: cells must stand in.
  bool resize(int rows, int cols, std::optional<CellPixels> cell);
  // The largest image the terminal shows, as it said: a scale whose
  // picture is larger is not chosen, from the next resize() on.
  void set_largest(PixelSize largest) { largest_ = largest; }
  // What the terminal was measured to do (frame edits, whole cells ...),
  // from the next resize() on.
  void set_traits(const TerminalTraits& traits) { traits_ = traits; }
  const std::optional<PixelLayout>& layout() const { return layout_; }
  // The terminal's contents are unknown: draw whole.
  void redraw() { whole_ = true; }

  // Draws the frame, the changed part of the picture only, and the
  // border colour in the cells around it when the picture is drawn whole;
  // false when nothing needed drawing. Only while the picture fits. A
  // frame that differs from the last only in the cursor's blink phase is
  // left in the painter unwritten (holding()), to go out with the next
  // frame's changes in one write: the frame the host catches up to when a
  // key comes is followed at once by the key's answer. Where each change
  // sends the whole image (kitty without frame edits), that frame is not
  // drawn at all until then: one image, not two.
  bool present(const Frame& frame, TerminalPainter& painter);
  // What present() left unwritten, written now: before the host sleeps.
  void release(TerminalPainter& painter);
  bool holding() const { return holding_; }
  // Removes kitty's image from the terminal, data and all, when there is
  // one (sixel leaves nothing but cells behind).
  void take_down(TerminalPainter& painter);
  // The frame as it stays once the program has ended (blinking characters
  // shown, no cursor), drawn whole at the layout's place; the terminal row
  // just below it. Only while the picture fits.
  int draw_final(const Frame& frame, TerminalPainter& painter);

  // The width and height of the PC's picture, unscaled.
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void draw_whole(uint8_t border, TerminalPainter& painter);
  // The parts, in the picture's pixels, drawn again.
  void draw_parts(std::span<const picture::PixelRect> parts, TerminalPainter& painter);
  // Each change sends the image whole (kitty without frame edits), so a
  // held blink is in the picture only until release() or the next frame.
  bool sends_whole() const { return protocol_ == PixelProtocol::kKitty && !traits_.kitty_frame_edits; }
  // A part of the scaled picture as a sixel image draws it (see
  // on_cell_grid()); `at_end` for the picture left when the program ends.
  picture::PixelRect sixel_part(picture::PixelRect rect, bool at_end) const;
  // The part `grown` of the scaled picture as one sixel image from its
  // cell, the border's cells it blanked filled again when `refill`.
  void send_sixel(picture::PixelRect grown, bool refill, TerminalPainter& painter);

  PixelProtocol protocol_;
  Look look_;
  picture::FramePicture picture_;
  uint32_t image_id_;
  int width_ = 0;
  int height_ = 0;
  int rows_ = 0;
  int cols_ = 0;
  std::optional<PixelLayout> layout_;
  PixelSize largest_ = kLargestPicture;
  TerminalTraits traits_;
  bool border_cells_;
  bool whole_ = true;
  bool image_shown_ = false;                 // kitty's image is in the terminal
  std::optional<picture::FrameLook> drawn_;  // the look the picture shows
  bool holding_ = false;
};

}  // namespace vitrine
