#include "vitrine/terminal/internal/pixel_screen.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "vitrine/terminal/internal/kitty_image.hpp"
#include "vitrine/terminal/internal/sixel_image.hpp"

namespace vitrine {

PixelScreen::PixelScreen(PixelProtocol protocol, const Look& look, std::vector<font::PsfFont> fonts,
                         uint32_t image_id, bool border_cells)
    : protocol_(protocol),
      look_(look),
      picture_(look, std::move(fonts)),
      image_id_(image_id),
      width_(look.geometry().width()),
      height_(look.geometry().height()),
      border_cells_(border_cells) {}

bool PixelScreen::resize(int rows, int cols, std::optional<CellPixels> cell) {
  rows_ = rows;
  cols_ = cols;
  // A sixel image that reached the last row would scroll the terminal; one
  // that blanks or paints the row below its cells needs that row too.
  const int kept = protocol_ != PixelProtocol::kSixel ? 0 : traits_.sixel_blanks_cells || traits_.sixel_whole_bands ? 2 : 1;
  layout_ = cell ? fit_picture(width_, height_, rows, cols, *cell, kept, largest_) : std::nullopt;
  whole_ = true;
  return layout_.has_value();
}

bool PixelScreen::present(const Frame& frame, TerminalPainter& painter) {
  if (!layout_) return false;
  if (whole_) picture_.forget();
  picture::FrameLook look = picture::FrameLook::of(frame);
  if (!picture_.draw(look)) return false;
  const picture::PixelRect changed = picture_.changed();
  const bool whole = whole_ || changed == picture::PixelRect{0, 0, width_, height_};
  bool cursor_only = false;
  if (!whole && drawn_) {
    picture::FrameLook blinked = *drawn_;
    blinked.cursor = look.cursor;
    blinked.cursor_lines = look.cursor_lines;
    cursor_only = blinked == look;
  }
  drawn_ = std::move(look);
  // Without frame edits the blink alone would cost a whole image, and the
  // answer after it another: it waits to go out in the next one.
  const bool wait = cursor_only && sends_whole();
  if (whole) {
    draw_whole(frame.border, painter);
  } else if (!wait) {
    draw_parts(picture_.changed_parts(), painter);
  }
  painter.cursor(std::nullopt);
  holding_ = cursor_only;
  if (!holding_) painter.show();
  return true;
}

void PixelScreen::release(TerminalPainter& painter) {
  if (!std::exchange(holding_, false)) return;
  // The image whole, as it is now; after a resize the next frame draws it whole anyway.
  if (sends_whole() && layout_ && !whole_) draw_parts({}, painter);
  painter.show();
}

void PixelScreen::draw_whole(uint8_t border, TerminalPainter& painter) {
  whole_ = false;
  // The border colour all around, as the cells show it, under the picture's own margin.
  if (border_cells_) {
    const uint8_t colour = look_.border_colour(border);
    for (int y = 0; y < rows_; ++y) painter.fill(y, 0, cols_, colour);
  } else {
    painter.clear();
  }
  std::string bytes;
  if (protocol_ == PixelProtocol::kKitty) {
    // Placed anew: a placement keeps the cells it was given, whatever the size now.
    if (image_shown_) append_kitty_delete(bytes, image_id_);
    append_kitty_image(bytes, picture_.picture(), layout_->scale, image_id_);
    image_shown_ = true;
    painter.image(TerminalPosition{layout_->row, layout_->col}, bytes);
  } else {
    send_sixel(sixel_part({0, 0, width_ * layout_->scale, height_ * layout_->scale}, false), true, painter);
  }
}

void PixelScreen::draw_parts(std::span<const picture::PixelRect> parts, TerminalPainter& painter) {
  const PixelLayout& l = *layout_;
  const int s = l.scale;
  std::vector<picture::PixelRect> scaled;
  for (const picture::PixelRect& r : parts) scaled.push_back({r.x * s, r.y * s, r.width * s, r.height * s});
  std::string bytes;
  if (sends_whole()) {
    // The image sent again whole in its place, under the same number.
    append_kitty_delete(bytes, image_id_);
    append_kitty_image(bytes, picture_.picture(), s, image_id_);
    painter.image(TerminalPosition{l.row, l.col}, bytes);
    return;
  }
  if (protocol_ == PixelProtocol::kKitty) {
    append_kitty_edit(bytes, picture_.picture(), scaled, s, image_id_);
    painter.image(std::nullopt, bytes);
    return;
  }
  for (const picture::PixelRect& part : scaled) send_sixel(sixel_part(part, false), true, painter);
}

picture::PixelRect PixelScreen::sixel_part(picture::PixelRect rect, bool at_end) const {
  const PixelLayout& l = *layout_;
  // Left on the user's screen, a terminal that blanks cells shows the rest
  // of the last ones in its own background, as around the picture; whole
  // cells would put its last band in the prompt's row.
  if (traits_.sixel_whole_cells && !(at_end && traits_.sixel_blanks_cells)) {
    return on_cell_grid(rect, l.cell, l.cols * l.cell.width, l.rows * l.cell.height, true, traits_.sixel_whole_bands);
  }
  return on_cell_grid(rect, l.cell, width_ * l.scale, height_ * l.scale, false, traits_.sixel_whole_bands);
}

void PixelScreen::send_sixel(picture::PixelRect grown, bool refill, TerminalPainter& painter) {
  const PixelLayout& l = *layout_;
  std::string bytes;
  append_sixel(bytes, picture_.picture(), grown, l.scale);
  const int row = l.row + grown.y / l.cell.height, col = l.col + grown.x / l.cell.width;
  painter.image(TerminalPosition{row, col}, bytes);
  if (!refill || !traits_.sixel_blanks_cells || !border_cells_) return;
  // The border's cells that the image blanked: those beyond the picture's cells.
  const CellBox box = cells_blanked(row, col, grown.width, grown.height, l.cell);
  const uint8_t colour = look_.border_colour(drawn_->border);
  const int right = std::min(box.col + box.cols, cols_);
  for (int y = box.row; y < std::min(box.row + box.rows, rows_); ++y) {
    const int from = y < l.row + l.rows ? std::max(box.col, l.col + l.cols) : box.col;
    if (from < right) painter.fill(y, from, right - from, colour);
  }
}

void PixelScreen::take_down(TerminalPainter& painter) {
  // Only the kitty paths set image_shown_, so with sixels this does nothing.
  if (!image_shown_) return;
  std::string bytes;
  append_kitty_delete(bytes, image_id_);
  painter.image(std::nullopt, bytes);
  painter.show();
  image_shown_ = false;
  whole_ = true;
}

int PixelScreen::draw_final(const Frame& frame, TerminalPainter& painter) {
  if (!layout_) return 0;
  picture_.forget();
  picture_.draw(picture::FrameLook::last_of(frame));
  std::string bytes;
  const int s = layout_->scale;
  if (protocol_ == PixelProtocol::kKitty) {
    append_kitty_image(bytes, picture_.picture(), s, image_id_);
    image_shown_ = true;
    painter.image(TerminalPosition{layout_->row, layout_->col}, bytes);
  } else {
    // On the user's own screen, no border cells around it.
    send_sixel(sixel_part({0, 0, width_ * s, height_ * s}, true), false, painter);
  }
  whole_ = true;
  return layout_->row + layout_->rows;
}

}  // namespace vitrine
