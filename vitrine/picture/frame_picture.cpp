/*
 * Keeps a picture of the text screen in step with one FrameLook after another. A FrameLook holds
 * just what affects the pixels, so draw() can compare it with last_ and then draw everything, only
 * the cells that differ, or nothing. A draw that changes something leaves the outer rectangle in
 * changed_ and tighter ones in parts_; a draw that returns false leaves both as they were.
 */
#include "vitrine/picture/frame_picture.hpp"

#include <algorithm>
#include <array>

namespace vitrine::picture {
namespace {

// Unchanged cells between two changed ones in a row that are drawn again
// rather than start a new part: a part costs more than a few cells.
constexpr int kBridgedGap = 3;

bool any_blinks(std::span<const uint8_t, kPageBytes> page) {
  // Attributes are the odd bytes of the page, and bit 7 of one makes its character blink.
  for (size_t cell = 1; cell < page.size(); cell += 2) {
    if (page[cell] & 0x80) return true;
  }
  return false;
}

}  // namespace

FrameLook FrameLook::of(const Frame& frame) {
  FrameLook look = last_of(frame);
  // When no cell blinks this stays false, so a turn of the blink phase alone doesn't make two
  // looks differ.
  look.blink_hidden = vitrine::blink_hidden(frame.number) && any_blinks(look.page);
  if (cursor_shown(frame.number) && frame.cursor.row < kScreenRows && frame.cursor.col < kScreenCols) {
    look.cursor = frame.cursor;
    look.cursor_lines = frame.cursor_lines;
  }
  return look;
}

FrameLook FrameLook::last_of(const Frame& frame) {
  FrameLook look;
  look.page = frame.shown_page();  // the mouse pointer over the screen
  look.border = frame.border;
  return look;
}

bool FramePicture::draw(const FrameLook& look) {
  if (last_ == look) return false;
  // The margin shows the border colour and draw_cells() never touches it, so a new border needs
  // the whole picture.
  if (last_ && last_->border == look.border) {
    if (!draw_cells(look)) return false;
  } else {
    draw_all(look);
  }
  // When draw_cells() finds no cell to redraw, the older look stays in last_; it still describes
  // the picture.
  last_ = look;
  return true;
}

void FramePicture::draw_all(const FrameLook& look) {
  const auto lines = look_.cursor_scan_lines(look.cursor_lines);
  // Without scan lines the cursor is withheld, since screen_picture() would otherwise draw the
  // adapter's own underline for it.
  picture_ = screen_picture(look.page, look.border, fonts_, look_, lines ? look.cursor : std::nullopt,
                            look.blink_hidden, lines);
  changed_ = PixelRect{0, 0, picture_.width, picture_.height};
  parts_.assign(1, changed_);
}

bool FramePicture::draw_cells(const FrameLook& look) {
  const FrameLook& last = *last_;
  const auto lines = look_.cursor_scan_lines(look.cursor_lines);
  const auto last_lines = look_.cursor_scan_lines(last.cursor_lines);
  auto has_cursor = [](const FrameLook& l, int row, int col) {
    return l.cursor && l.cursor->row == row && l.cursor->col == col;
  };
  // The bounds start inside out, so the first changed cell sets all four, and right stays -1 if
  // there is none.
  int left = kScreenCols, top = kScreenRows, right = -1, bottom = -1;
  std::array<std::array<bool, kScreenCols>, kScreenRows> changed{};
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const auto cell = static_cast<size_t>(page_offset(PageCell{row, col}));
      const uint8_t code = look.page[cell];
      const uint8_t attr = look.page[cell + 1];
      const bool cursor = has_cursor(look, row, col) && lines;
      const bool cursor_was = has_cursor(last, row, col) && last_lines;
      // The cursor's scan lines matter only in the cell that has it, and the blink phase only in
      // cells with bit 7 set. Other cells aren't redrawn when these change.
      const bool same = code == last.page[cell] && attr == last.page[cell + 1] && cursor == cursor_was &&
                        (!cursor || lines == last_lines) && (!(attr & 0x80) || look.blink_hidden == last.blink_hidden);
      if (same) continue;
      draw_screen_cell(picture_, glyphs_, look_, code, attr, row, col, cursor, look.blink_hidden, lines);
      changed[static_cast<size_t>(row)][static_cast<size_t>(col)] = true;
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return false;
  const PictureGeometry& g = look_.geometry();
  auto pixels = [&g](int row, int col, int rows, int cols) {
    return PixelRect{g.margin + col * g.cell_width, g.margin + row * g.cell_height(), cols * g.cell_width,
                     rows * g.cell_height()};
  };
  changed_ = pixels(top, left, bottom - top + 1, right - left + 1);

  // Runs in cells: first row, rows, first column, columns.
  struct Run {
    int row, rows, col, cols;
  };
  // `open` holds the runs that reach down to the row before the current one and may still grow;
  // `runs` holds those that have ended.
  std::vector<Run> runs, open;
  for (int row = top; row <= bottom; ++row) {
    std::vector<Run> here;
    const auto& line = changed[static_cast<size_t>(row)];
    for (int col = left; col <= right;) {
      if (!line[static_cast<size_t>(col)]) {
        ++col;
        continue;
      }
      int end = col + 1;  // one past the run's last changed cell
      // The limit moves along with `end`. With column 2 changed, `end` is 3 and the search goes to
      // column 6: a change there bridges columns 3 to 5, while one at column 7 starts a new run.
      for (int next = end; next <= right && next <= end + kBridgedGap; ++next) {
        if (line[static_cast<size_t>(next)]) end = next + 1;
      }
      here.push_back({row, 1, col, end - col});
      col = end;
    }
    std::vector<Run> still;
    for (Run& r : here) {
      // Only a run with exactly the same columns is continued: columns 10 to 12 in rows 4 and 5
      // become one run of 2 rows.
      auto above =
          std::find_if(open.begin(), open.end(), [&r](const Run& o) { return o.col == r.col && o.cols == r.cols; });
      if (above != open.end()) {
        r = *above;
        ++r.rows;
        open.erase(above);
      }
      still.push_back(r);
    }
    // Runs still in `open` found no continuation in this row, so they are complete.
    runs.insert(runs.end(), open.begin(), open.end());
    open = std::move(still);
  }
  runs.insert(runs.end(), open.begin(), open.end());
  parts_.clear();
  for (const Run& r : runs) parts_.push_back(pixels(r.row, r.col, r.rows, r.cols));
  return true;
}

}  // namespace vitrine::picture
