/*
 * Drawing calls land in a row-major grid of the last look of each position, while counters and a
 * list of strings tally how much was sent. A test renders, reads both, then calls reset_counts()
 * before the next render, so the grid carries over between frames but the tallies do not.
 */
#pragma once

// A painter that keeps what the renderer drew, as a terminal would show it.

#include <optional>
#include <string>
#include <vector>

#include "vitrine/display/renderer.hpp"

namespace vitrine::test {

struct PaintedCell {
  CellLook look;
  bool from_text = false;  // drawn by text() in the terminal's own colours
  bool painted = false;
};

class RecordingPainter final : public Painter {
 public:
  RecordingPainter(int rows, int cols) : rows_(rows), cols_(cols), grid_(static_cast<size_t>(rows * cols)) {}

  void clear() override {
    ++clears;
    for (PaintedCell& c : grid_) c = PaintedCell{};
  }
  void fill(int y, int x, int width, uint8_t colour) override {
    for (int i = 0; i < width; ++i) at(y, x + i) = {{U' ', colour, colour}, false, true};
    // Counts cells, not calls, so a test can compare it with the border's area.
    filled += width;
  }
  void put(int y, int x, CellLook look) override {
    at(y, x) = {look, false, true};
    ++puts;
  }
  void text(int y, int x, std::string_view s) override {
    texts.emplace_back(s);
    // One cell per byte, so positions hold for ASCII text.
    for (size_t i = 0; i < s.size(); ++i) {
      at(y, x + static_cast<int>(i)) = {{static_cast<char32_t>(s[i]), 7, 0}, true, true};
    }
  }
  void cursor(std::optional<TerminalPosition> to) override { cursor_at = to; }
  void cursor_style(bool block) override { cursor_block = block; }
  void show() override { ++shows; }

  PaintedCell& at(int y, int x) {
    // Without the column check, x = 80 on an 80-column grid would quietly land on column 0 of the
    // next row.
    if (y < 0 || y >= rows_ || x < 0 || x >= cols_) throw std::out_of_range("painted outside the terminal");
    return grid_[static_cast<size_t>(y * cols_ + x)];
  }
  // Leaves the grid, cursor_at and cursor_block as they were, since later checks read what is
  // still on show.
  void reset_counts() {
    puts = filled = shows = clears = 0;
    texts.clear();
  }

  int puts = 0, filled = 0, shows = 0, clears = 0;
  std::vector<std::string> texts;
  std::optional<TerminalPosition> cursor_at;
  bool cursor_block = false;

 private:
  int rows_, cols_;
  std::vector<PaintedCell> grid_;
};

}  // namespace vitrine::test
