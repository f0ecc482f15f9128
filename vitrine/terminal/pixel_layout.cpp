#include "vitrine/terminal/internal/pixel_layout.hpp"

#include <algorithm>

namespace vitrine {
namespace {

int cells_for(int pixels, int cell) { return (pixels + cell - 1) / cell; }

}  // namespace

std::optional<PixelLayout> fit_picture(int width, int height, int rows, int cols, CellPixels cell, bool keep_last_row) {
  if (cell.width <= 0 || cell.height <= 0 || width <= 0 || height <= 0) return std::nullopt;
  const int usable_rows = keep_last_row ? rows - 1 : rows;
  const int scale = std::min(cols * cell.width / width, usable_rows * cell.height / height);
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

picture::PixelRect on_cell_grid(picture::PixelRect rect, CellPixels cell, int width, int height) {
  const int left = rect.x / cell.width * cell.width;
  const int top = rect.y / cell.height * cell.height;
  const int right = std::min(rect.x + rect.width, width);
  const int bottom = std::min(rect.y + rect.height, height);
  return {left, top, right - left, bottom - top};
}

PageCell pc_cell_under(const PixelLayout& layout, const PictureGeometry& geometry, int row, int col) {
  // The cell's middle in the scaled picture's pixels, then in the PC's
  // screen's, rounded down on both sides of the margin.
  const auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const int x =
      floor_div((col - layout.col) * layout.cell.width + layout.cell.width / 2, layout.scale) - geometry.margin;
  const int y =
      floor_div((row - layout.row) * layout.cell.height + layout.cell.height / 2, layout.scale) - geometry.margin;
  return PageCell{floor_div(y, geometry.cell_height()), floor_div(x, geometry.cell_width)};
}

}  // namespace vitrine
