/*
 * Adds up the bytes for one frame by comparing each cell's look with a stored copy of what the
 * previous calls left shown, then updating that copy. Frames must therefore come in the order they
 * are shown, through one object.
 */
#include "bench/output_bound.hpp"

#include <string>

namespace vitrine::bench {
namespace {

int64_t utf8_bytes(char32_t ch) {
  std::string s;
  append_utf8(s, ch);
  return static_cast<int64_t>(s.size());
}

int64_t cursor_move_bytes(int y, int x) {
  return static_cast<int64_t>(std::string("\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H').size());
}

}  // namespace

int64_t OutputBound::next(const Frame& frame) {
  const bool hidden = blink_hidden(frame.number);
  int64_t bytes = 0;
  changed_ = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    // Starts afresh on each row, so changes running from column 79 into the next row cost a second
    // cursor move.
    bool in_run = false;
    for (int col = 0; col < kScreenCols; ++col) {
      const CellLook look = look_of(frame.code(row, col), frame.attr(row, col), hidden, glyphs_);
      CellLook& shown = shown_[row * kScreenCols + col];
      if (!first_ && look == shown) {
        in_run = false;
        continue;
      }
      shown = look;
      ++changed_;
      if (!in_run) bytes += cursor_move_bytes(row, col);
      in_run = true;
      // Foreground 15 on background 1 packs to 15 | 16 = 31. The last value sent carries over
      // between rows and frames.
      const int colours = look.fore | look.back << 4;
      if (colours != colours_sent_) {
        bytes += static_cast<int64_t>(ansi::sgr_colours(look.fore, look.back, depth_).size());
        colours_sent_ = colours;
      }
      bytes += utf8_bytes(look.glyph);
    }
  }
  first_ = false;
  return bytes;
}

}  // namespace vitrine::bench
