#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

// How a terminal host draws the PC's screen: in the terminal's cells, or
// as the PC's own pixels with sixel or kitty graphics; `kAuto` asks the
// terminal which it can do.
enum class Graphics { kAuto, kSixel, kKitty, kOff };

// "auto", "sixel", "kitty" or "off"; nothing for any other name.
std::optional<Graphics> graphics_named(std::string_view name);

// The display adapter a terminal host emulates and how it is to draw it.
struct TerminalChoice : AdapterChoice {
  // From a profile alone too, e.g. run_in_terminal(name, program, kMda).
  TerminalChoice(const DisplayProfile& adapter = kVga, Phosphor colour = Phosphor::kGreen)
      : AdapterChoice(adapter, colour) {}
  TerminalChoice(const AdapterChoice& adapter) : AdapterChoice(adapter) {}  // NOLINT: any adapter choice is one

  // Given by the user (--graphics); else the host takes VITRINE_GRAPHICS,
  // else kAuto.
  std::optional<Graphics> graphics;
};

// --graphics in a program's usage line, and its lines in its --help.
inline constexpr std::string_view kGraphicsUsage = "[--graphics auto|sixel|kitty|off]";
inline constexpr std::string_view kGraphicsHelp =
    "  --graphics HOW   auto (the default): the PC's own pixels with kitty\n"
    "                   graphics or sixel where the terminal answers that it\n"
    "                   takes them and its window holds the picture, else\n"
    "                   cells; sixel or kitty: that protocol without asking;\n"
    "                   off: cells. Given (or VITRINE_GRAPHICS), what was\n"
    "                   drawn and why is said on stderr at the end\n";

// take_adapter_options with "--graphics NAME" (or "--graphics=NAME") taken
// too, given at most once. Throws AdapterOptionError, leaving `choice` as
// it was.
std::vector<std::string_view> take_terminal_options(std::span<const std::string_view> args, TerminalChoice& choice);

// The same for main's argv, the program's name left out.
std::vector<std::string_view> take_terminal_options(int argc, const char* const* argv, TerminalChoice& choice);

// The values of --adapter, --phosphor and --graphics, where given, into
// `choice`, as take_terminal_options reads them, for a program that reads
// its command line otherwise. Throws AdapterOptionError, leaving `choice`
// as it was.
void choose_terminal(TerminalChoice& choice, std::optional<std::string_view> adapter,
                     std::optional<std::string_view> phosphor, std::optional<std::string_view> graphics);

}  // namespace vitrine
