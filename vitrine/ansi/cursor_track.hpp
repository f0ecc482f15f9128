#pragma once

#include <optional>

#include "vitrine/display/renderer.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine::ansi {

// Where a terminal's cursor is after what a painter wrote to it, as far as
// that is known, so that a move to where it already is can be left out.
class CursorTrack {
 public:
  explicit CursorTrack(int columns = kScreenCols) : columns_(columns) {}

  // The terminal is `columns` wide; where its cursor is becomes unknown.
  void set_columns(int columns) {
    columns_ = columns;
    at_.reset();
  }
  bool is_at(int y, int x) const { return at_ && at_->y == y && at_->x == x; }
  std::optional<TerminalPosition> where() const { return at_; }

  // The cursor was put at (y, x).
  void moved(int y, int x) { at_ = TerminalPosition{y, x}; }
  // `cells` characters were written from (y, x): the cursor is that many
  // cells on or, at the last column, in a state best not relied on.
  void wrote(int y, int x, int cells) {
    if (x + cells < columns_) {
      at_ = TerminalPosition{y, x + cells};
    } else {
      at_.reset();
    }
  }
  // Something moved it unseen (a clear, a picture, a resize).
  void lost() { at_.reset(); }

 private:
  int columns_;
  std::optional<TerminalPosition> at_;
};

}  // namespace vitrine::ansi
