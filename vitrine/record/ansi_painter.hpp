#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "vitrine/ansi/cursor_track.hpp"
#include "vitrine/ansi/sgr.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/display/renderer.hpp"

namespace vitrine::record {

// A painter that writes what the renderer draws as the escape sequences of
// an xterm-like terminal (cursor moves, SGR colours and attributes of the
// adapter's look, UTF-8 glyphs) into a string, which show() hands over.
// The terminal is `columns` wide.
class AnsiPainter : public Painter {
 public:
  explicit AnsiPainter(int columns = kScreenCols, ansi::ColourDepth depth = ansi::ColourDepth::kDirect,
                       const Look& look = Look())
      : depth_(depth), look_(look), cursor_(columns) {}

  void clear() override;
  void fill(int y, int x, int width, uint8_t colour) override;
  void put(int y, int x, CellLook look) override;
  void text(int y, int x, std::string_view text) override;
  void cursor(std::optional<TerminalPosition> at) override;
  void show() override { shown_ += std::exchange(pending_, {}); }

  // What show() has handed over since the last take; empty when nothing.
  std::string take() { return std::exchange(shown_, {}); }
  // Attributes back to the terminal's own, for the end of a recording.
  void reset() { pending_ += "\x1b[0m", shown_attrs_.reset(); }

 private:
  void move(int y, int x);
  void attributes(CellLook cell);

  ansi::ColourDepth depth_;
  Look look_;
  std::string pending_;
  std::string shown_;
  ansi::CursorTrack cursor_;
  std::optional<CellLook> shown_attrs_;  // the look in force, glyph aside, if known
  std::optional<bool> cursor_visible_;
};

}  // namespace vitrine::record
