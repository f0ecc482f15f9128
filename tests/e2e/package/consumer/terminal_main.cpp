// A program outside the tree that shows the PC in the terminal. Run
// without a terminal, it must say so and exit 2.
#include <vitrine/terminal/run_in_terminal.hpp>
#include <vitrine/vitrine.hpp>

int main() {
  return vitrine::run_in_terminal("terminal_consumer", [] { vitrine::QPRINT(1, 1, "hello", 7); });
}
