#pragma once

// How each example starts: in the terminal, or with --headless on a virtual
// PC that types the given keys and prints the last screen as plain text.
// Either way --adapter cga|ega|vga|mda picks the display adapter the PC
// has (and --phosphor green|amber|white the monochrome display's colour),
// and --graphics auto|sixel|kitty|off how the terminal draws it.
// Built for the browser, it runs on the page instead, on the adapter the
// page's address names.

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/cp437.hpp"
#include "vitrine/screen/virtual_pc.hpp"
#ifdef __EMSCRIPTEN__
#include "vitrine/browser/run_in_browser.hpp"
#else
#include "vitrine/terminal/run_in_terminal.hpp"
#endif

namespace example {

inline int run_example(int argc, char** argv, std::string_view name, const std::function<void()>& program,
                       std::initializer_list<vitrine::Key> headless_keys) {
#ifdef __EMSCRIPTEN__
  (void)argc, (void)argv, (void)headless_keys;
  return vitrine::run_in_browser(name, program);
#else
  vitrine::AdapterChoice adapter;  // the VGA unless the command line says otherwise
  std::vector<std::string_view> rest;
  try {
    rest = vitrine::take_adapter_options(argc, argv, adapter);
  } catch (const vitrine::AdapterOptionError& e) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), e.what());
    return 2;
  }
  if (rest.empty()) return vitrine::run_in_terminal(name, program, adapter);
  if (rest[0] != "--headless" || rest.size() > 1) {
    std::fprintf(stderr,
                 "usage: %.*s [--adapter cga|ega|vga|mda [--phosphor green|amber|white]] "
                 "[--graphics auto|sixel|kitty|off] [--headless]\n",
                 static_cast<int>(name.size()), name.data());
    return 2;
  }
  vitrine::VirtualPC pc(adapter.profile);
  for (const vitrine::Key key : headless_keys) pc.queue(key);
  program();
  const auto page = pc.machine().page0();
  std::string text;
  for (size_t cell = 0; cell < page.size() / 2; ++cell) {
    vitrine::append_utf8(text, vitrine::cp437_glyph(page[2 * cell]));
    if (cell % 80 == 79) text += '\n';
  }
  std::fputs(text.c_str(), stdout);
  return 0;
#endif
}

}  // namespace example
