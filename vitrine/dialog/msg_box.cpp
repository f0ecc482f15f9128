/*
 * Runs one modal message box from the message block. The layout is computed once, and drawing,
 * pointer hit tests and the bar all take their positions from it. A loop then shows the bar, waits
 * for a key or the pointer, takes the bar off and acts on the input. Every way out goes through
 * one closure that records the choice and key and puts the saved screen back.
 */
#include "vitrine/dialog/msg_box.hpp"

#include <algorithm>
#include <vector>

#include "vitrine/dialog/internal/dialog_keys.hpp"
#include "vitrine/dialog/internal/message_layout.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/screen_image.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace vitrine {

using namespace dialog;

void MSGBOX() {
  const int n = std::clamp<int>(BUTTONCOUNT, 0, kButtonCapacity);
  std::vector<std::string> labels;
  for (int i = 1; i <= n; ++i) labels.emplace_back(msg_button(i));
  const MessageLayout m = layout_message(MSGTITLE, MSGTEXT, labels, MSGWIDTH);
  // The last row of the box is its bottom frame, so this is the row above it: a box of 6 rows at
  // row 10 has its frame on row 15 and its buttons on row 14.
  const int buttons_row = m.row + m.rows - 2;

  // A press made while the box is drawn counts; one made before does not.
  const bool with_mouse = MSGMOUSE == 1 && mouse_reset() > 0;
  if (with_mouse) mouse_show();
  SAVESCRN(MSGSCREEN);
  MAKEWINDOW(w16(m.row), w16(m.col), w16(m.rows), w16(m.cols), MSGATTR, MSGBORDER, 2, 0);
  TITLEWINDOW(2, MSGTITLE);
  for (size_t i = 0; i < m.lines.size(); ++i) {
    QPRINTC(w16(m.row + 2 + static_cast<int>(i)), WCOL, w16(WCOL + WCOLS), m.lines[i], WATTR);
  }
  QPRINT(w16(buttons_row), w16(m.buttons_col), m.buttons, WATTR);

  // Gives the 1-based button under a cell, or 0 elsewhere, including the two blank columns between
  // buttons.
  const auto button_at = [&](MouseCell c) {
    if (c.row != buttons_row) return 0;
    for (int i = 0; i < n; ++i) {
      if (c.col >= m.button_cols[i] && c.col < m.button_cols[i] + m.button_widths[i]) return i + 1;
    }
    return 0;
  };
  const auto in_box = [&](MouseCell c) {
    return c.row >= m.row && c.row < m.row + m.rows && c.col >= m.col && c.col < m.col + m.cols;
  };
  PressRelease pointer(button_at, in_box);
  const auto bar = [&](int button, int16_t attr) {
    if (button >= 1 && button <= n) {
      QATTR(w16(buttons_row), w16(m.button_cols[button - 1]), 1, w16(m.button_widths[button - 1]), attr);
    }
  };
  const auto leave = [&](int chosen, char key) {
    MSGCHOICE = w16(chosen);
    MSGKEY.assign(1, key);
    if (with_mouse) mouse_hide();
    RESTSCRN(MSGSCREEN);
  };

  // Without buttons both bounds are 0, which keeps the clamp's range valid and makes Enter return
  // 0; with two buttons a default of 5 becomes 2.
  int choice = std::clamp<int>(MSGDEFAULT != 0 ? MSGDEFAULT : 1, n >= 1 ? 1 : 0, n);
  for (;;) {
    bar(choice, FNATTR(0, 7));
    PointerAct act;
    const bool key = wait_for_input(with_mouse ? &pointer : nullptr, act, choice);
    bar(choice, WATTR);
    if (!key) {
      if (act.kind == PointerAct::kLeave) return leave(0, kEsc);
      if (act.kind == PointerAct::kChoose) return leave(act.target, kEnter);
      // Any other act only moves the bar; a target of 0 leaves no button lit, as bar() ignores it.
      choice = act.target;
      continue;
    }
    MSGKEY = READKEY();
    const ReadKey k = key_of(MSGKEY);
    if (k.is(kEnter)) return leave(choice, kEnter);
    if (k.is(kEsc)) return leave(0, kEsc);
    // With no buttons, Right or Tab would otherwise set choice to 1, and Enter would then return a
    // button that does not exist.
    if (n == 0) continue;
    if (k.is_scan(scan::kLeft) || k.is_scan(scan::kTab)) {
      choice = choice <= 1 ? n : choice - 1;
    } else if (k.is_scan(scan::kRight) || k.is(kTab)) {
      choice = choice >= n ? 1 : choice + 1;
    } else if (k.printable()) {
      // A matching letter chooses at once, without Enter, and the lowest-numbered match wins: with
      // "No" before "Never", N always gives "No".
      for (int i = 1; i <= n; ++i) {
        const std::string_view label = msg_button(i);
        if (!label.empty() && folded(static_cast<uint8_t>(label[0])) == folded(k.code)) {
          return leave(i, static_cast<char>(k.code));
        }
      }
    }
  }
}

}  // namespace vitrine
