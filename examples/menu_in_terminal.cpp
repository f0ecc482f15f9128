// A pop-up menu in the terminal; the choice is printed once the terminal is
// given back, below the menu left on the screen.
#include <cstdio>
#include <string>

#include "examples/run_example.hpp"
#include "vitrine/menu/menu.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"

namespace {

const vitrine::Menu kFruits{
    .items = {"Apples", "Pears", "Plums", "Cherries"},
    .title = "[ FRUIT ]",
    .row = 8,
    .col = 30,
    .width = 20,
    .zoom = 1,
};
int chosen = 0;

void choose_a_fruit() {
  using namespace vitrine;
  PORTOUT(kColourSelectPort, 1);           // blue border
  QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));  // light shade of blue on grey
  QPRINTC(23, 1, 80, " Arrows move the bar, Enter chooses, Esc leaves ", FNATTR(15, 1));

  chosen = kFruits.run();
}

}  // namespace

int main(int argc, char** argv) {
  // Headless, the down arrow and Enter choose "Pears".
  const int status = example::run_example(argc, argv, "menu_in_terminal", choose_a_fruit,
                                          {vitrine::keys::kDown, vitrine::keys::kEnter});
  if (status != 0) return status;
  if (chosen == 0) {
    std::puts("No fruit chosen.");
  } else {
    std::printf("You chose: %s\n", kFruits.items[chosen - 1].c_str());
  }
  return 0;
}
