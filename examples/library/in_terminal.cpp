// The same window shown in this terminal until a key is pressed.
#include <vitrine/terminal/run_in_terminal.hpp>
#include <vitrine/vitrine.hpp>

int main() {
  return vitrine::run_in_terminal("in_terminal", [] {
    using namespace vitrine;
    QFILL(1, 1, 25, 80, 32, FNATTR(0, 7));
    MAKEWINDOW(5, 20, 7, 40, FNATTR(15, 1), 2, 2, 1);
    TITLEWINDOW(2, "[ HELLO ]");
    QPRINTC(8, 20, 60, "Press a key", FNATTR(15, 1));
    while (!KEYWAITING()) {
    }
    READKEY();
  });
}
