#pragma once

// Where the PC's picture goes among a terminal's cells. Internal to the
// terminal host.

#include <optional>

#include "vitrine/display/look.hpp"
#include "vitrine/picture/frame_picture.hpp"
#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/sixel_image.hpp"

namespace vitrine {

// The picture at `scale`, its top left at cell (row, col), 0-based,
// covering `rows` x `cols` cells (the last ones in part).
struct PixelLayout {
  int scale = 1;
  int row = 0;
  int col = 0;
  int rows = 0;
  int cols = 0;
  CellPixels cell;
  friend bool operator==(const PixelLayout&, const PixelLayout&) = default;
};

// What a terminal says of its size is believed only up to a real
// screen's: no picture drawn larger than an 8K screen, and no cell larger
// than one of which 80 columns and 22 rows fill it.
inline constexpr PixelSize kLargestPicture{7680, 4320};
inline constexpr CellPixels kLargestCell{96, 192};
bool plausible_cell(CellPixels cell);

// A picture of width x height at the largest whole scale that fits a
// terminal of rows x cols cells of `cell`'s size, and `largest`, centred
// on cell boundaries; the last `rows_kept` rows left free (a sixel image
// that reached the last row would scroll the terminal). Nothing when it
// does not fit at 1x, or the cell is not plausible.
std::optional<PixelLayout> fit_picture(int width, int height, int rows, int cols, CellPixels cell, int rows_kept,
                                       PixelSize largest = kLargestPicture);

// The PC's cell, 0-based, under the middle of terminal cell (row, col),
// 0-based, for a picture of `geometry` laid out so: over the margin or
// beyond the picture, a cell off the screen on that side (the mouse driver
// holds it to the edge, as it does a cell beyond the cells' margin).
PageCell pc_cell_under(const PixelLayout& layout, const PictureGeometry& geometry, int row, int col);
// The same under the terminal's pixel (y, x), 0-based from the top left
// of its first cell, as the mouse reports it in pixels (mode 1016).
PageCell pc_cell_at(const PixelLayout& layout, const PictureGeometry& geometry, int y, int x);

// The part `rect` of the scaled picture grown left and up to the
// terminal's cell grid (a sixel image starts at a cell's corner), and
// right and down too when `whole_cells`, cut to width x height: the
// scaled picture's, or the picture's cells' when `whole_cells`; then, when
// `whole_bands`, grown down to whole bands (beyond the cut too: the
// encoder repeats the picture's last row there).
picture::PixelRect on_cell_grid(picture::PixelRect rect, CellPixels cell, int width, int height, bool whole_cells,
                                bool whole_bands = false);

// The cells, 0-based, that a sixel image of width x height drawn from
// cell (row, col) blanks where the terminal `blanks_cells`: through the
// cell after its last pixel's, across and down.
struct CellBox {
  int row = 0, col = 0, rows = 0, cols = 0;
  friend bool operator==(CellBox, CellBox) = default;
};
CellBox cells_blanked(int row, int col, int width, int height, CellPixels cell);

}  // namespace vitrine
