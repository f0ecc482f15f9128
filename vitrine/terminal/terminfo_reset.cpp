#include "vitrine/terminal/internal/terminfo_reset.hpp"

// term.h defines macros named after every capability: kept to this file.
#include <curses.h>
#include <term.h>

namespace vitrine {
namespace {

std::string* collected = nullptr;

int collect(int ch) {
  collected->push_back(static_cast<char>(ch));
  return ch;
}

}  // namespace

std::string terminfo_reset_bytes(std::string_view cursor_shape_reset) {
  std::string bytes;
  collected = &bytes;
  for (const char* cap : {"sgr0", "op", "cnorm", "", "rmkx", "rmcup"}) {
    if (*cap == '\0') {
      bytes += cursor_shape_reset;
      continue;
    }
    const char* s = tigetstr(cap);
    if (s != nullptr && s != reinterpret_cast<char*>(-1)) tputs(s, 1, collect);
  }
  collected = nullptr;
  return bytes;
}

}  // namespace vitrine
