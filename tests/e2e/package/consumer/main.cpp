// A program outside the tree, built against the installed package.
#include <cstdio>

#include <vitrine/vitrine.hpp>

int main() {
  vitrine::VirtualPC pc;
  vitrine::MAKEWINDOW(5, 20, 7, 40, vitrine::FNATTR(15, 1), 2, 2, 1);
  vitrine::TITLEWINDOW(2, "[ PACKAGED ]");
  const std::string title = pc.text_at(5, 33, 12);
  std::printf("%s\n", title.c_str());
  return title == "[ PACKAGED ]" ? 0 : 1;
}
