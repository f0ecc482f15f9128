// A window with a title and a shadow on a PC with no display of its own,
// its screen printed as text.
#include <iostream>

#include <vitrine/headless/screen_text.hpp>
#include <vitrine/vitrine.hpp>

int main() {
  vitrine::VirtualPC pc;  // the current PC until main returns
  using namespace vitrine;
  QFILL(1, 1, 25, 80, 32, FNATTR(0, 7));             // a grey screen
  MAKEWINDOW(5, 20, 7, 40, FNATTR(15, 1), 2, 2, 1);  // double frame, shadow right, zoomed open
  TITLEWINDOW(2, "[ HELLO ]");
  QPRINTC(8, 20, 60, "Hello from the text screen", FNATTR(15, 1));
  std::cout << headless::screen_text(pc);  // its 25 rows as UTF-8
}
