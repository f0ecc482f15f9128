// The demonstration on the headless PC: Esc at the main menu, then the
// closing screen printed as text.
#include <cstdio>

#include "demo/demo.hpp"
#include "vitrine/screen/virtual_pc.hpp"

int main() {
  vitrine::VirtualPC pc;
  pc.queue(vitrine::Key::ordinary(27, 1));
  vitrine::demo::run_demo();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const unsigned char ch = pc.char_at(row, col);
      std::putchar(ch >= 32 && ch < 127 ? ch : '#');
    }
    std::putchar('\n');
  }
  return 0;
}
