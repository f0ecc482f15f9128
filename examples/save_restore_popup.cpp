// A pop-up over a screen of text, taken away again by restoring the screen
// saved before it.
#include "examples/run_example.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/saved_screen.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace {

void wait_for_key() {
  while (!vitrine::KEYWAITING()) {
  }
  vitrine::READKEY();
}

void popup_over_text() {
  using namespace vitrine;
  PORTOUT(kColourSelectPort, 1);
  QFILL(1, 1, 25, 80, 32, FNATTR(7, 1));
  for (int16_t row = 2; row <= 24; row += 2) QPRINTC(row, 1, 80, "The text underneath stays as it was.", FNATTR(7, 1));
  QPRINTC(25, 1, 80, " Press a key for the pop-up, and another to take it away ", FNATTR(0, 7));
  wait_for_key();

  const SavedScreen underneath;  // given back when the function returns, or throws
  MAKEWINDOW(8, 20, 9, 40, FNATTR(15, 4), 1, 1, 1);
  TITLEWINDOW(2, "[ POP-UP ]");
  QPRINTC(12, 20, 60, "Saved, covered, and soon restored.", FNATTR(15, 4));
  wait_for_key();
}

}  // namespace

int main(int argc, char** argv) {
  return example::run_example(argc, argv, "save_restore_popup", popup_over_text,
                              {vitrine::keys::kEnter, vitrine::keys::kEnter});
}
