#include "vitrine/dialog/make_list.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "vitrine/dialog/internal/dialog_keys.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace vitrine {
namespace {

using namespace dialog;

constexpr uint8_t kTrack = 176;  // light shade
constexpr uint8_t kThumb = 219;  // full block
// What a press on the track asks for, as a pointer target.
constexpr int kTrackAbove = -1;
constexpr int kTrackBelow = -2;

// The list as MAKELIST shows it: the window record, the items and the rows.
class ListView {
 public:
  ListView() : n_(std::max<int>(LISTCOUNT, 0)), rows_(std::max(WROWS - 2, 0)), inner_(std::max(WCOLS - 2, 0)) {}

  int count() const { return n_; }
  int rows() const { return rows_; }
  bool has_track() const { return n_ > rows_ && rows_ >= 1; }
  int right() const { return WCOL + WCOLS - 1; }

  // The top item that keeps `choice` in view, moved as little as it can from `top`.
  int top_for(int choice, int top) const {
    top = std::clamp(top, 1, std::max(1, n_ - rows_ + 1));
    if (choice < top) top = choice;
    if (rows_ >= 1 && choice >= top + rows_) top = choice - rows_ + 1;
    return std::max(top, 1);
  }

  // Each row rewritten only where its characters change: paging through
  // items that differ in a digit or two costs those digits.
  void draw_rows(int top) {
    shown_.resize(static_cast<size_t>(rows_), std::string(static_cast<size_t>(inner_), ' '));
    for (int r = 0; r < rows_; ++r) {
      std::string line(static_cast<size_t>(inner_), ' ');
      if (inner_ >= 2)
        line.replace(1, std::string::npos, list_item(top + r).substr(0, static_cast<size_t>(inner_ - 1)));
      line.resize(static_cast<size_t>(inner_), ' ');
      write_changes(w16(WROW + 1 + r), w16(WCOL + 1), shown_[static_cast<size_t>(r)], line, WATTR);
    }
  }

  int thumb_row(int choice) const {
    return WROW + 1 + (rows_ <= 1 || n_ <= 1 ? 0 : (choice - 1) * (rows_ - 1) / (n_ - 1));
  }
  void draw_track(int choice) const {
    QFILL(w16(WROW + 1), w16(right()), w16(rows_), 1, kTrack, WATTR);
    QPRINT(w16(thumb_row(choice)), w16(right()), std::string(1, static_cast<char>(kThumb)), WATTR);
  }
  void move_thumb(int from, int to) const {
    if (thumb_row(from) == thumb_row(to)) return;
    QPRINT(w16(thumb_row(from)), w16(right()), std::string(1, static_cast<char>(kTrack)), WATTR);
    QPRINT(w16(thumb_row(to)), w16(right()), std::string(1, static_cast<char>(kThumb)), WATTR);
  }

  void bar(int choice, int top, int16_t attr) const {
    if (rows_ >= 1 && inner_ >= 1 && n_ >= 1) QATTR(w16(WROW + 1 + choice - top), w16(WCOL + 1), 1, w16(inner_), attr);
  }

  // The next item after `from` that starts with the character, round the
  // list, or `from` when none does.
  int next_starting(uint8_t ch, int from) const {
    for (int k = 1; k < n_; ++k) {
      const int item = (from - 1 + k) % n_ + 1;
      const std::string_view text = list_item(item);
      if (!text.empty() && folded(static_cast<uint8_t>(text[0])) == folded(ch)) return item;
    }
    return from;
  }

  // What a cell is to the pointer: an item shown, the track above or
  // below the thumb, or nothing.
  int target(MouseCell c, int choice, int top) const {
    const int r = c.row - WROW - 1;
    if (r < 0 || r >= rows_) return 0;
    if (c.col > WCOL && c.col < right()) return top + r <= n_ ? top + r : 0;
    if (c.col == right() && has_track() && c.row != thumb_row(choice)) {
      return c.row < thumb_row(choice) ? kTrackAbove : kTrackBelow;
    }
    return 0;
  }

 private:
  int n_;
  int rows_;
  int inner_;
  std::vector<std::string> shown_;  // the rows as written, blank as the window opens
};

bool in_window(MouseCell c) { return c.row >= WROW && c.row < WROW + WROWS && c.col >= WCOL && c.col < WCOL + WCOLS; }

}  // namespace

void MAKELIST() {
  // A press made while the window zooms open counts; one made before does not.
  const bool with_mouse = LISTMOUSE == 1 && mouse_reset() > 0;
  if (with_mouse) mouse_show();
  MAKEWINDOW(LISTROW, LISTCOL, LISTROWS, LISTWIDTH, LISTATTR, LISTBORDER, LISTSHADOW, LISTZOOM);
  TITLEWINDOW(2, LISTTITLE);
  ListView view;
  const int n = view.count();
  int choice = LISTCHOICE != 0 ? LISTCHOICE : LISTDEFAULT != 0 ? LISTDEFAULT : 1;
  choice = std::clamp(choice, 1, std::max(n, 1));
  int top = view.top_for(choice, 1);  // the first window that shows it
  view.draw_rows(top);
  if (view.has_track()) view.draw_track(choice);
  PressRelease pointer([&](MouseCell c) { return view.target(c, choice, top); }, in_window);
  auto leave = [&](int chosen, char key) {
    LISTCHOICE = w16(n >= 1 ? chosen : 0);
    LISTTOP = w16(top);
    LISTKEY.assign(1, key);
    if (with_mouse) mouse_hide();
  };
  for (;;) {
    LISTCHOICE = w16(choice);
    LISTTOP = w16(top);
    view.bar(choice, top, FNATTR(0, 7));
    PointerAct act;
    const bool key = wait_for_input(with_mouse ? &pointer : nullptr, act, choice);
    const int was = choice;
    const int page = std::max(view.rows(), 1);
    int new_top = top;
    view.bar(choice, top, WATTR);
    if (!key) {
      if (act.kind == PointerAct::kLeave) return leave(0, kEsc);
      if (act.kind == PointerAct::kChoose && act.target > 0) return leave(act.target, kEnter);
      // Only the press pages: its release on the track is no second page.
      if (act.kind == PointerAct::kPress && act.target == kTrackAbove) {
        choice -= page;
        new_top -= page;
      } else if (act.kind == PointerAct::kPress && act.target == kTrackBelow) {
        choice += page;
        new_top += page;
      } else if (act.kind == PointerAct::kPress && act.target > 0) {
        choice = act.target;
      }
    } else {
      LISTKEY = READKEY();
      const ReadKey k = key_of(LISTKEY);
      if (k.is(kEnter)) return leave(choice, kEnter);
      if (k.is(kEsc)) return leave(0, kEsc);
      if (k.is_scan(scan::kUp)) {
        --choice;
      } else if (k.is_scan(scan::kDown)) {
        ++choice;
      } else if (k.is_scan(scan::kPageUp)) {
        choice -= page;
        new_top -= page;
      } else if (k.is_scan(scan::kPageDown)) {
        choice += page;
        new_top += page;
      } else if (k.is_scan(scan::kHome)) {
        choice = 1;
      } else if (k.is_scan(scan::kEnd)) {
        choice = n;
      } else if (k.printable()) {
        choice = view.next_starting(k.code, choice);
      }
    }
    choice = std::clamp(choice, 1, std::max(n, 1));
    new_top = view.top_for(choice, new_top);
    if (new_top != top) {
      top = new_top;
      view.draw_rows(top);
    }
    if (view.has_track()) view.move_thumb(was, choice);
  }
}

}  // namespace vitrine
