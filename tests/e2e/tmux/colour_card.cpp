// A test card on the terminal host: each of the 16 x 8 colour pairs of the
// PC in cells of its own, rows 1 to 8 (background 0 to 7), five columns for
// each foreground; the cursor below them. It ends, leaving the card, at
// the first key. Takes --adapter and --phosphor.
#include <cstdio>
#include <string>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"
#include "vitrine/video/string_write.hpp"

int main(int argc, char** argv) {
  vitrine::AdapterChoice adapter;
  try {
    if (!vitrine::take_adapter_options(argc, argv, adapter).empty())
      throw vitrine::AdapterOptionError("stray argument");
  } catch (const vitrine::AdapterOptionError& e) {
    std::fprintf(stderr, "colour_card: %s\n", e.what());
    return 2;
  }
  return vitrine::run_in_terminal(
      "colour_card",
      [] {
        constexpr char kHex[] = "0123456789ABCDEF";
        for (int back = 0; back < 8; ++back) {
          for (int fore = 0; fore < 16; ++fore) {
            const std::string text{kHex[fore], kHex[back], '#', '#', '#'};
            vitrine::QPRINT(static_cast<int16_t>(back + 1), static_cast<int16_t>(fore * 5 + 1), text,
                            static_cast<int16_t>(back << 4 | fore));
          }
        }
        vitrine::CURSORTO(10, 1);
        vitrine::PRINTTEXT("any key ends");
        while (vitrine::READKEY().empty()) vitrine::DELAY(0.05);
      },
      adapter);
}
