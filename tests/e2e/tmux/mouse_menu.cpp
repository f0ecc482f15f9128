// A menu on the terminal host that takes the mouse; the choice is printed
// once the terminal is given back.
#include <cstdio>

#include "vitrine/menu/menu.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"

int main() {
  using namespace vitrine;
  int chosen = -1;
  const int status = run_in_terminal("mouse_menu", [&] {
    QFILL(1, 1, 25, 80, 32, FNATTR(0, 7));
    chosen = Menu{.items = {"Apples", "Pears", "Plums"},
                  .title = "[ FRUIT ]",
                  .row = 8,
                  .col = 30,
                  .width = 20,
                  .shadow = 0,
                  .mouse = 1}
                 .run();
  });
  if (status == 0) std::printf("choice %d\n", chosen);
  return status;
}
