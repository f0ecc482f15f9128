/*
 * Builds, as one string, the bytes that put the terminal back to its normal state, taken from the
 * terminfo entry already loaded.
 */
#include "vitrine/terminal/internal/terminfo_reset.hpp"

#include <initializer_list>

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
  const auto put = [](std::initializer_list<const char*> caps) {
    for (const char* cap : caps) {
      const char* s = tigetstr(cap);
      if (s != nullptr && s != reinterpret_cast<char*>(-1)) tputs(s, 1, collect);
    }
  };
  put({"sgr0", "op", "cnorm"});
  // After cnorm, which may itself change the cursor's look, and before rmcup leaves the alternate
  // screen.
  bytes += cursor_shape_reset;
  put({"rmkx", "rmcup"});
  collected = nullptr;
  return bytes;
}

}  // namespace vitrine
