#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "vitrine/display/look.hpp"
#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

// How a terminal host draws the PC's screen: in the terminal's cells, or
// as the PC's own pixels with sixel or kitty graphics; `kAuto` asks the
// terminal which it can do.
enum class Graphics { kAuto, kSixel, kKitty, kOff };

// "auto", "sixel", "kitty" or "off"; nothing for any other name.
std::optional<Graphics> graphics_named(std::string_view name);

// The display adapter a host emulates, the phosphor of the monochrome
// one, and how a terminal host is to draw it.
struct AdapterChoice {
  // From a profile alone too, e.g. run_in_terminal(name, program, kMda).
  AdapterChoice(const DisplayProfile& adapter = kVga, Phosphor colour = Phosphor::kGreen)
      : profile(adapter), phosphor(colour) {}

  DisplayProfile profile;
  Phosphor phosphor;
  // Given by the user (--graphics); else the host takes VITRINE_GRAPHICS,
  // else kAuto.
  std::optional<Graphics> graphics;

  Look look() const { return Look::of(profile, phosphor); }
};

// The adapter options in a program's usage line, and their lines in its
// --help.
inline constexpr std::string_view kAdapterUsage = "[--adapter cga|ega|vga|mda [--phosphor green|amber|white]]";
inline constexpr std::string_view kAdapterHelp =
    "  --adapter NAME   the display adapter: cga, ega, vga (the default) or\n"
    "                   mda, the monochrome display\n"
    "  --phosphor NAME  the monochrome display's colour: green (the default),\n"
    "                   amber or white; with --adapter mda\n";
// The same for --graphics, in a program on the terminal host.
inline constexpr std::string_view kGraphicsUsage = "[--graphics auto|sixel|kitty|off]";
inline constexpr std::string_view kGraphicsHelp =
    "  --graphics HOW   auto (the default): the PC's own pixels with kitty\n"
    "                   graphics or sixel where the terminal answers that it\n"
    "                   takes them and its window holds the picture, else\n"
    "                   cells; sixel or kitty: that protocol without asking;\n"
    "                   off: cells. Given (or VITRINE_GRAPHICS), what was\n"
    "                   drawn and why is said on stderr at the end\n";

// A bad --adapter, --phosphor or --graphics; what() is one line, the user's input in
// it quoted and printable.
class AdapterOptionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Takes "--adapter NAME", "--phosphor NAME" and "--graphics NAME" (or
// "--option=NAME") out of a program's arguments into `choice` and returns
// the others, in order.
// Each may be given once; --phosphor only with --adapter mda. Throws
// AdapterOptionError, leaving `choice` as it was.
std::vector<std::string_view> take_adapter_options(std::span<const std::string_view> args, AdapterChoice& choice);

// The same for main's argv, the program's name left out.
std::vector<std::string_view> take_adapter_options(int argc, const char* const* argv, AdapterChoice& choice);

// The values of --adapter and --phosphor, where given, into `choice`, as
// take_adapter_options does; `adapter_at` and `phosphor_at` follow the
// quoted value in a message (where the command line had it). Throws
// AdapterOptionError, leaving `choice` as it was.
void choose_adapter(AdapterChoice& choice, std::optional<std::string_view> adapter,
                    std::optional<std::string_view> phosphor, std::string_view adapter_at = {},
                    std::string_view phosphor_at = {});

}  // namespace vitrine
