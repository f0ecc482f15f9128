/*
 * Helpers for an edit loop: decoding a READKEY string, redrawing a field's changed span, and
 * polling mouse and keyboard together.
 */
#include "vitrine/dialog/internal/dialog_keys.hpp"

#include "vitrine/machine/console.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine::dialog {

ReadKey key_of(std::string_view readkey) {
  if (readkey.size() >= 2) return {true, static_cast<uint8_t>(readkey[1])};
  if (readkey.size() == 1) return {false, static_cast<uint8_t>(readkey[0])};
  return {};
}

// Both strings must be equally long, since shown's size bounds both scans. Going from "abcd" to
// "axyd" writes only "xy", one column in.
void write_changes(int16_t row, int16_t col, std::string& shown, const std::string& wanted, int16_t attr) {
  size_t begin = 0;
  while (begin < shown.size() && shown[begin] == wanted[begin]) ++begin;
  if (begin == shown.size()) return;
  // No lower bound is needed: the difference found at begin stops this scan.
  size_t end = shown.size();
  while (shown[end - 1] == wanted[end - 1]) --end;
  QPRINT(row, w16(col + static_cast<int>(begin)), std::string_view(wanted).substr(begin, end - begin), attr);
  shown = wanted;
}

bool wait_for_input(PressRelease* pointer, PointerAct& act, int bar) {
  for (;;) {
    if (pointer) {
      act = pointer->take();
      if (act.kind == PointerAct::kPress && act.target == bar) continue;  // the bar is there already
      if (act.kind != PointerAct::kNone) return false;
    }
    // Asked after the mouse, so a press wins over a waiting key.
    if (KEYWAITING()) return true;
  }
}

}  // namespace vitrine::dialog
