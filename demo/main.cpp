// vitrine-demo: the demonstration program in the user's terminal.
#include "demo/demo.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"

int main() { return vitrine::run_in_terminal("vitrine-demo", vitrine::demo::run_demo); }
