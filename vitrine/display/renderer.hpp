#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/display/frame.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine {

// 0-based terminal cell.
struct TerminalPosition {
  int y = 0;
  int x = 0;
  friend bool operator==(TerminalPosition, TerminalPosition) = default;
};

// What the renderer draws with. Output collects until show().
class Painter {
 public:
  virtual ~Painter() = default;
  // The whole terminal blank in its own colours.
  virtual void clear() = 0;
  // `width` blanks from (y, x) in PC colour `colour` (0-15).
  virtual void fill(int y, int x, int width, uint8_t colour) = 0;
  virtual void put(int y, int x, CellLook look) = 0;
  // Plain ASCII in the terminal's own colours.
  virtual void text(int y, int x, std::string_view text) = 0;
  // The text cursor, or none.
  virtual void cursor(std::optional<TerminalPosition> at) = 0;
  // The cursor as a block (over half its cell or more, as the PC's shows
  // overtyping) or as the PC's underline; a painter that cannot tell the
  // two apart leaves it.
  virtual void cursor_style(bool block) { (void)block; }
  virtual void show() = 0;
};

// Turns frames into terminal output, sending only what changed since the
// last frame: page 0 centred when the terminal is larger than 80x25, in
// the adapter's look, with the border colour all around it as a monitor's
// overscan shows it; a notice of the size needed and found when the
// terminal is smaller.
class Renderer {
 public:
  explicit Renderer(GlyphSet glyphs = GlyphSet::kUnicode, const Look& look = Look()) : glyphs_(glyphs), look_(look) {}

  // The terminal's size; the next frame is drawn whole.
  void resize(int rows, int cols);
  // The terminal's contents are unknown (after a suspend): draw whole.
  void redraw() { whole_ = true; }

  // Draws the frame; false when nothing needed drawing.
  bool render(const Frame& frame, Painter& painter);

  // The frame as it stays on the terminal once the program has ended,
  // drawn whole where it was shown (at origin()), blinking characters
  // shown, the border colour in the margins above and beside it but not
  // below. The cursor is left hidden. Returns the terminal row just below
  // the screen. Cut to the terminal where it is smaller.
  int render_final(const Frame& frame, Painter& painter) const;
  // Row `row` of the frame, with its side margins, on terminal row `y`.
  void render_final_row(const Frame& frame, int row, int y, Painter& painter) const;

  bool fits() const { return rows_ >= kScreenRows && cols_ >= kScreenCols; }
  // Where row 0, column 0 of the PC screen lies.
  TerminalPosition origin() const;

 private:
  void draw_notice(Painter& painter);
  void draw_border(uint8_t colour, Painter& painter);
  bool draw_cells(const Frame& frame, Painter& painter);

  GlyphSet glyphs_;
  Look look_;
  int rows_ = kScreenRows;
  int cols_ = kScreenCols;
  bool whole_ = true;
  std::array<CellLook, kScreenRows * kScreenCols> shown_{};
  int border_shown_ = -1;
  std::optional<TerminalPosition> cursor_shown_;
  bool block_shown_ = false;  // the cursor drawn as a block
  std::optional<Frame> last_;
};

// The notice for a terminal of rows x cols: short lines, each no wider
// than the terminal, at most as many as it has rows.
std::vector<std::string> size_notice(int rows, int cols);

}  // namespace vitrine
