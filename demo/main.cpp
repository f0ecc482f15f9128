// vitrine-demo: the demonstration program in the user's terminal.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo.hpp"
#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/message_text.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"

namespace {

const std::string kUsage = "usage: vitrine-demo " + std::string(vitrine::kAdapterUsage) + " " +
                           std::string(vitrine::kGraphicsUsage) + " [--mouse] [--help] [--version]";

const std::string kHelp =
    "Plays the Vitrine demonstration in this terminal: an emulated IBM PC\n"
    "80x25 text screen at its display adapter's pace.\n"
    "\n" +
    std::string(vitrine::kAdapterHelp) + std::string(vitrine::kGraphicsHelp) +
    "  --mouse          the menus take the mouse too: a click on an item\n"
    "                   chooses it, a click outside a menu leaves it (the\n"
    "                   terminal's own text selection is then off until the\n"
    "                   demo ends; Shift held down selects in most terminals)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Keys: the arrows, + and -, the keypad digits, Enter and Esc drive the\n"
    "menus (and with --mouse, clicks); Ctrl-C ends the program with the\n"
    "terminal restored.\n"
    "\n"
    "The terminal must be at least 80x25. Colours are the adapter's exactly\n"
    "where the terminal takes direct colour (COLORTERM=truecolor or 24bit,\n"
    "or a terminfo entry with RGB or Tc), else the nearest of the 256-colour\n"
    "palette, else the terminal's own 16 or 8. VITRINE_COLOR=direct, 256,\n"
    "16, 8 or none chooses instead.\n";

int usage_error(const std::string& what) {
  std::fprintf(stderr, "vitrine-demo: %s (%s)\n", what.c_str(), kUsage.c_str());
  return 2;
}

// What --help and --version print; a failure to write it is an error.
int print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  vitrine::TerminalChoice adapter;
  std::vector<std::string_view> rest;
  bool mouse = false;
  try {
    rest = vitrine::take_terminal_options(argc, argv, adapter);
  } catch (const vitrine::AdapterOptionError& e) {
    return usage_error(e.what());
  }
  for (const std::string_view arg : rest) {
    if (arg == "-h" || arg == "--help") return print(kUsage + "\n\n" + kHelp);
    if (arg == "--version") return print(std::string("vitrine-demo ") + VITRINE_VERSION + "\n");
    if (arg == "--mouse") {
      mouse = true;
      continue;
    }
    if (arg.starts_with("-")) return usage_error("unknown option " + vitrine::quoted_input(arg));
    return usage_error("unexpected argument " + vitrine::quoted_input(arg));
  }
  return vitrine::run_in_terminal(
      "vitrine-demo",
      [mouse] {
        vitrine::demo::menus_take_mouse = mouse;
        vitrine::demo::run_demo();
      },
      adapter);
}
