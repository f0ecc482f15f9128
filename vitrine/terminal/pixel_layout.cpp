/*
 * Places the PC's picture on a terminal's cell grid and maps terminal pixels back to PC cells.
 * fit_picture() makes the layout that pc_cell_at() and pc_cell_under() later invert, while
 * on_cell_grid() and cells_blanked() work out what a partial image covers. Only fit_picture()
 * checks the cell size; the others divide by the sizes they are given, which must be positive.
 */
#include "vitrine/terminal/internal/pixel_layout.hpp"

#include <algorithm>
#include <cstdint>

namespace vitrine {
namespace {

int cells_for(int pixels, int cell) { return (pixels + cell - 1) / cell; }

}  // namespace

bool plausible_cell(CellPixels cell) {
  return cell.width > 0 && cell.height > 0 && cell.width <= kLargestCell.width && cell.height <= kLargestCell.height;
}

// For a 320 x 200 picture on 25 rows and 100 columns of 10 x 20 pixels, one row kept, and no
// tighter limit: 1000 / 320 is 3 and 480 / 200 is 2, so the scale is 2, covering 20 rows and 64
// columns from row 2, column 18.
std::optional<PixelLayout> fit_picture(int width, int height, int rows, int cols, CellPixels cell, int rows_kept,
                                       PixelSize largest) {
  if (!plausible_cell(cell) || width <= 0 || height <= 0 || rows <= 0 || cols <= 0) return std::nullopt;
  const int usable_rows = rows - rows_kept;
  // In 64 bits: a terminal may say it has 65535 columns.
  const int64_t across = std::min<int64_t>(int64_t{cols} * cell.width, std::min(largest.width, kLargestPicture.width));
  const int64_t down =
      std::min<int64_t>(int64_t{usable_rows} * cell.height, std::min(largest.height, kLargestPicture.height));
  const int scale = static_cast<int>(std::min(across / width, down / height));
  // Also catches rows_kept taking every row, as `down` is then zero or less.
  if (scale < 1) return std::nullopt;
  PixelLayout l;
  l.scale = scale;
  l.cell = cell;
  l.rows = cells_for(height * scale, cell.height);
  l.cols = cells_for(width * scale, cell.width);
  l.row = (usable_rows - l.rows) / 2;
  l.col = (cols - l.cols) / 2;
  return l;
}

picture::PixelRect on_cell_grid(picture::PixelRect rect, CellPixels cell, int width, int height, bool whole_cells,
                                bool whole_bands) {
  const auto up_to = [](int n, int step) { return (n + step - 1) / step * step; };
  // The start moves back to a cell's corner, since an image is drawn from the text cursor's cell.
  const int left = rect.x / cell.width * cell.width;
  const int top = rect.y / cell.height * cell.height;
  const int right = std::min(whole_cells ? up_to(rect.x + rect.width, cell.width) : rect.x + rect.width, width);
  const int bottom = std::min(whole_cells ? up_to(rect.y + rect.height, cell.height) : rect.y + rect.height, height);
  // Rounded after the clipping, so the result may reach past `height`: 20 rows become 24.
  const int rows = whole_bands ? up_to(bottom - top, kSixelBand) : bottom - top;
  return {left, top, right - left, rows};
}

CellBox cells_blanked(int row, int col, int width, int height, CellPixels cell) {
  // An exact fit still counts one more: 40 pixels over 20-pixel cells give 3.
  return {row, col, height / cell.height + 1, width / cell.width + 1};
}

PageCell pc_cell_at(const PixelLayout& layout, const PictureGeometry& geometry, int y, int x) {
  // In the scaled picture's pixels, then in the PC's screen's, rounded
  // down on both sides of the margin.
  const auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const int px = floor_div(x - layout.col * layout.cell.width, layout.scale) - geometry.margin;
  const int py = floor_div(y - layout.row * layout.cell.height, layout.scale) - geometry.margin;
  return PageCell{floor_div(py, geometry.cell_height()), floor_div(px, geometry.cell_width)};
}

PageCell pc_cell_under(const PixelLayout& layout, const PictureGeometry& geometry, int row, int col) {
  return pc_cell_at(layout, geometry, row * layout.cell.height + layout.cell.height / 2,
                    col * layout.cell.width + layout.cell.width / 2);
}

}  // namespace vitrine
