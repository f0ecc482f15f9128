/*
 * Turns the values of --adapter, --phosphor and --graphics into a TerminalChoice. The argv form
 * calls the span form, which has the three values picked out and returns the other arguments. Both
 * end in choose_terminal, which does the checking and storing.
 */
#include "vitrine/terminal/terminal_choice.hpp"

#include <string>

#include "vitrine/display/message_text.hpp"

namespace vitrine {

std::optional<Graphics> graphics_named(std::string_view name) {
  if (name == "auto") return Graphics::kAuto;
  if (name == "sixel") return Graphics::kSixel;
  if (name == "kitty") return Graphics::kKitty;
  if (name == "off") return Graphics::kOff;
  return std::nullopt;
}

std::vector<std::string_view> take_terminal_options(std::span<const std::string_view> args, TerminalChoice& choice) {
  std::optional<std::string_view> adapter, phosphor, graphics;
  const OptionSlot options[] = {{"--adapter", &adapter}, {"--phosphor", &phosphor}, {"--graphics", &graphics}};
  std::vector<std::string_view> rest = take_option_values(args, options);
  choose_terminal(choice, adapter, phosphor, graphics);
  return rest;
}

void choose_terminal(TerminalChoice& choice, std::optional<std::string_view> adapter,
                     std::optional<std::string_view> phosphor, std::optional<std::string_view> graphics) {
  std::optional<Graphics> drawn;
  // Checked before anything is written, so an unknown name throws with `choice` untouched.
  if (graphics && !(drawn = graphics_named(*graphics))) {
    throw AdapterOptionError("unknown graphics " + quoted_input(*graphics) + ", not auto, sixel, kitty or off");
  }
  choose_adapter(choice, adapter, phosphor);
  // Stored last, as choose_adapter may throw; without --graphics, a value already in `choice`
  // stays.
  if (drawn) choice.graphics = drawn;
}

std::vector<std::string_view> take_terminal_options(int argc, const char* const* argv, TerminalChoice& choice) {
  std::vector<std::string_view> args;
  // Views into argv's strings, not copies; an argc of 0 or 1 gives none.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return take_terminal_options(args, choice);
}

}  // namespace vitrine
