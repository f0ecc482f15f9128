#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "vitrine/display/look.hpp"
#include "vitrine/machine/display_profile.hpp"

namespace vitrine {

// The display adapter a host emulates and the phosphor of the monochrome
// one.
struct AdapterChoice {
  // From a profile alone too, e.g. run_in_terminal(name, program, kMda).
  AdapterChoice(const DisplayProfile& adapter = kVga, Phosphor colour = Phosphor::kGreen)
      : profile(adapter), phosphor(colour) {}

  DisplayProfile profile;
  Phosphor phosphor;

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
// A bad --adapter or --phosphor (or a host's own option taken with them);
// what() is one line, the user's input in it quoted and printable.
class AdapterOptionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Takes "--adapter NAME" and "--phosphor NAME" (or "--option=NAME") out
// of a program's arguments into `choice` and returns the others, in order.
// Each may be given once; --phosphor only with --adapter mda. Throws
// AdapterOptionError, leaving `choice` as it was.
std::vector<std::string_view> take_adapter_options(std::span<const std::string_view> args, AdapterChoice& choice);

// The same for main's argv, the program's name left out.
std::vector<std::string_view> take_adapter_options(int argc, const char* const* argv, AdapterChoice& choice);

// An option that takes a value, and where its value goes.
struct OptionSlot {
  std::string_view name;  // e.g. "--adapter"
  std::optional<std::string_view>* value;
};

// Takes each of `options` ("--name VALUE" or "--name=VALUE") out of `args`
// into its slot and returns the other arguments, in order: the scan
// take_adapter_options makes, for a host that adds options of its own.
// Throws AdapterOptionError when one is given twice or lacks its value.
// The values point into `args`.
std::vector<std::string_view> take_option_values(std::span<const std::string_view> args,
                                                 std::span<const OptionSlot> options);

// The values of --adapter and --phosphor, where given, into `choice`, as
// take_adapter_options does; `adapter_at` and `phosphor_at` follow the
// quoted value in a message (where the command line had it). Throws
// AdapterOptionError, leaving `choice` as it was.
void choose_adapter(AdapterChoice& choice, std::optional<std::string_view> adapter,
                    std::optional<std::string_view> phosphor, std::string_view adapter_at = {},
                    std::string_view phosphor_at = {});

}  // namespace vitrine
