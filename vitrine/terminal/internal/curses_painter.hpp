#pragma once

// Draws the renderer's runs through curses into stdscr; curses sends only
// what changed. Internal to the terminal host.

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "vitrine/display/palette.hpp"
#include "vitrine/display/renderer.hpp"

// After the PC's headers: curses defines macros of common names.
#include <curses.h>

namespace vitrine {

// The colours the terminal can show, once curses has started.
ColourDepth detect_depth();

class CursesPainter final : public Painter {
 public:
  explicit CursesPainter(ColourDepth depth);

  void clear() override;
  void fill(int y, int x, int width, uint8_t colour) override;
  void put(int y, int x, CellLook look) override;
  void text(int y, int x, std::string_view text) override;
  void cursor(std::optional<TerminalPosition> at) override;
  void show() override;

 private:
  cchar_t cell(char32_t glyph, int fore, int back);
  short pair_for(int fore, int back);

  ColourDepth depth_;
  std::array<std::array<int, 16>, 16> cache_{};
  std::map<std::pair<int, int>, int> pairs_;
  int next_pair_ = 1;
  bool cursor_visible_ = true;
};

}  // namespace vitrine
