// vitrine-demo: the demonstration program in the user's terminal.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "demo/demo.hpp"
#include "tools/command_line.hpp"
#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"

namespace {

const std::string kUsage = "usage: vitrine-demo " + std::string(vitrine::kAdapterUsage) + " " +
                           std::string(vitrine::kGraphicsUsage) + " [--mouse] [--help] [--version]";

// Returns the exit status for a wrong command line, 2, which differs from the 1 of a failed write
// in print().
int usage_error(const std::string& what) {
  std::fprintf(stderr, "vitrine-demo: %s (%s)\n", what.c_str(), kUsage.c_str());
  return 2;
}

// What --help and --version print; a failure to write it is an error.
int print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Output to stdout is buffered, so a full disk may show only at the flush; ferror also catches
  // an error that fwrite met earlier.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

// Parses the options, settles the terminal choice, then plays the demo. Help and version return
// before any of the demo starts.
int main(int argc, char** argv) {
  using vitrine::programs::add_value;
  CLI::App app{
      "Plays the Vitrine demonstration in this terminal: an emulated IBM PC\n"
      "80x25 text screen at its display adapter's pace.\n",
      "vitrine-demo"};
  std::string adapter, phosphor, graphics;
  // The flags are bound to these variables and written during parsing, so both start out false.
  bool mouse = false, version = false;
  add_value(app, "--adapter", adapter, "NAME",
            "the display adapter: cga, ega, vga (the default) or mda, the monochrome display");
  add_value(app, "--phosphor", phosphor, "NAME",
            "the monochrome display's colour: green (the default), amber or white; with --adapter mda");
  add_value(app, "--graphics", graphics, "HOW",
            "auto (the default): the PC's own pixels with kitty graphics or sixel where the terminal answers that "
            "it takes them and its window holds the picture, else cells; sixel or kitty: that protocol without "
            "asking; off: cells. Given (or VITRINE_GRAPHICS), what was drawn and why is said on stderr at the end");
  app.add_flag("--mouse", mouse,
               "the menus take the mouse too: a click on an item chooses it, a click outside a menu leaves it (the "
               "terminal's own text selection is then off until the demo ends; Shift held down selects in most "
               "terminals)");
  app.add_flag("--version", version, "show the version and exit");
  app.footer(
      "Keys: the arrows, + and -, the keypad digits, Enter and Esc drive the\n"
      "menus (and with --mouse, clicks); Ctrl-C ends the program with the\n"
      "terminal restored.\n"
      "\n"
      "The terminal must be at least 80x25. Colours are the adapter's exactly\n"
      "where the terminal takes direct colour (COLORTERM=truecolor or 24bit,\n"
      "or a terminfo entry with RGB or Tc), else the nearest of the 256-colour\n"
      "palette, else the terminal's own 16 or 8. VITRINE_COLOR=direct, 256,\n"
      "16, 8 or none chooses instead.");
  // Declared outside the try block because run_in_terminal needs it afterwards.
  vitrine::TerminalChoice choice;
  try {
    if (vitrine::programs::parse_arguments(app, argc, argv)) return print(vitrine::programs::help_page(app));
    // Comes before choose_terminal, so asking for the version does not depend on the adapter or
    // graphics values being ones it accepts.
    if (version) return print(std::string("vitrine-demo ") + VITRINE_VERSION + "\n");
    // Tells an option that was not given (nullopt) from one that was, which an empty string alone
    // could not. The view points into main's own strings, so it stays valid through the call
    // below.
    const auto given = [&](const char* name, const std::string& value) {
      return app.count(name) ? std::optional<std::string_view>(value) : std::nullopt;
    };
    vitrine::choose_terminal(choice, given("--adapter", adapter), given("--phosphor", phosphor),
                             given("--graphics", graphics));
  } catch (const vitrine::programs::UsageError& e) {
    return usage_error(e.what());
  } catch (const vitrine::AdapterOptionError& e) {
    return usage_error(e.what());
  }
  // Stands outside the try block, so only errors in the options are reported with the usage line
  // and status 2.
  return vitrine::run_in_terminal(
      "vitrine-demo",
      [mouse] {
        // Must be set before run_demo(), since fill_menu_block() reads it each time a menu is
        // prepared.
        vitrine::demo::menus_take_mouse = mouse;
        vitrine::demo::run_demo();
      },
      choice);
}
