// The demonstration program on the page, its menus taking taps and clicks.
#include "demo/demo.hpp"
#include "vitrine/browser/run_in_browser.hpp"

int main() {
  return vitrine::run_in_browser("vitrine-demo", [] {
    vitrine::demo::menus_take_mouse = true;
    vitrine::demo::run_demo();
  });
}
