#pragma once

#include <array>
#include <cstdint>

#include "vitrine/ansi/sgr.hpp"
#include "vitrine/display/cp437.hpp"
#include "vitrine/display/frame.hpp"

namespace vitrine::bench {

// The least a terminal must be sent to go from one frame to the next: the
// glyph bytes of each changed cell, one cursor move (CUP) per run of changed
// cells in a row, one colour change (SGR) each time the colours differ from
// the last ones sent. The screen is at the terminal's top left; the first
// frame counts every cell, since the terminal's contents are not known.
class OutputBound {
 public:
  explicit OutputBound(ansi::ColourDepth depth, GlyphSet glyphs = GlyphSet::kUnicode)
      : depth_(depth), glyphs_(glyphs) {}

  // The bound for this frame, shown after the ones given before.
  int64_t next(const Frame& frame);

  // Cells changed by the last frame given.
  int changed_cells() const { return changed_; }

 private:
  ansi::ColourDepth depth_;
  GlyphSet glyphs_;
  bool first_ = true;
  int colours_sent_ = -1;
  int changed_ = 0;
  std::array<CellLook, kScreenRows * kScreenCols> shown_{};
};

}  // namespace vitrine::bench
