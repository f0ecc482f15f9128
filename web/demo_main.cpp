// The demonstration program on the page.
#include "demo/demo.hpp"
#include "vitrine/browser/run_in_browser.hpp"

int main() { return vitrine::run_in_browser("vitrine-demo", vitrine::demo::run_demo); }
