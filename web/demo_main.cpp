// The demonstration program on the page, its menus taking taps and clicks.
#include "demo/demo.hpp"
#include "vitrine/browser/run_in_browser.hpp"
#include "vitrine/menu/menu_block.hpp"

int main() {
  return vitrine::run_in_browser("vitrine-demo", [] {
    vitrine::MENUMOUSE = 1;
    vitrine::demo::run_demo();
  });
}
