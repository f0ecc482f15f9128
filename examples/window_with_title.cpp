// A window that zooms open with a shadow and two titles, until a key is pressed.
#include "examples/run_example.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace {

void show_window() {
  using namespace vitrine;
  PORTOUT(kColourSelectPort, 7);          // light grey border
  QFILL(1, 1, 25, 80, 32, FNATTR(0, 7));  // and screen
  MAKEWINDOW(6, 15, 12, 50, FNATTR(15, 1), 2, 2, 1);
  TITLEWINDOW(2, "[ HELLO ]");
  TITLEWINDOW(6, "[ any key ]");
  QPRINTC(10, 15, 65, "A window with a title and a shadow,", FNATTR(15, 1));
  QPRINTC(11, 15, 65, "zoomed open from its centre.", FNATTR(14, 1));
  while (!KEYWAITING()) {
  }
  READKEY();
}

}  // namespace

int main(int argc, char** argv) {
  return example::run_example(argc, argv, "window_with_title", show_window, {vitrine::keys::kEnter});
}
