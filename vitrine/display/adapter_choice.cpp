/*
 * Pulls options with values out of a command line, then turns the adapter and phosphor names into
 * a display choice. The argv overload drops the program's name and passes views of the strings to
 * the span overload, which scans everything first and validates the names after. Bad input ends in
 * AdapterOptionError, thrown before the caller's choice is assigned.
 */
#include "vitrine/display/adapter_choice.hpp"

#include <optional>
#include <string>

#include "vitrine/display/message_text.hpp"

namespace vitrine {

std::vector<std::string_view> take_option_values(std::span<const std::string_view> args,
                                                 std::span<const OptionSlot> options) {
  std::vector<std::string_view> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string_view>* slot = nullptr;
    std::string_view option;
    for (const auto& [name, value] : options) {
      // The test for '=' keeps a longer word from matching: "--adapterx" goes to the rest,
      // "--adapter=cga" is taken.
      if (arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')) {
        option = name;
        slot = value;
      }
    }
    if (!slot) {
      rest.push_back(arg);
      continue;
    }
    // The slot's own optional records that the option was seen, so a slot the caller has already
    // filled counts as given twice.
    if (*slot) throw AdapterOptionError("option " + std::string(option) + " given twice");
    // Longer than the name means the '=' form, where "--adapter=" yields an empty value rather
    // than the missing-value error. Otherwise the next argument is taken whatever it looks like,
    // even another option.
    if (arg.size() > option.size()) {
      *slot = arg.substr(option.size() + 1);
    } else if (i + 1 < args.size()) {
      *slot = args[++i];
    } else {
      throw AdapterOptionError("option " + std::string(option) + " needs a value");
    }
  }
  return rest;
}

std::vector<std::string_view> take_adapter_options(std::span<const std::string_view> args, AdapterChoice& choice) {
  std::optional<std::string_view> adapter, phosphor;
  const OptionSlot options[] = {{"--adapter", &adapter}, {"--phosphor", &phosphor}};
  std::vector<std::string_view> rest = take_option_values(args, options);
  choose_adapter(choice, adapter, phosphor);
  return rest;
}

void choose_adapter(AdapterChoice& choice, std::optional<std::string_view> adapter,
                    std::optional<std::string_view> phosphor, std::string_view adapter_at,
                    std::string_view phosphor_at) {
  AdapterChoice chosen = choice;  // `choice` changes only when all is well
  if (adapter) {
    const std::optional<DisplayProfile> profile = profile_named(*adapter);
    if (!profile) {
      throw AdapterOptionError("unknown adapter " + quoted_input(*adapter) + std::string(adapter_at) +
                               ", not cga, ega, vga or mda");
    }
    chosen.profile = *profile;
  }
  if (phosphor) {
    const std::optional<Phosphor> p = phosphor_named(*phosphor);
    if (!p) {
      throw AdapterOptionError("unknown phosphor " + quoted_input(*phosphor) + std::string(phosphor_at) +
                               ", not green, amber or white");
    }
    // Tested on the copy once the adapter is applied, so the order of the two options does not
    // matter, and a choice that is already monochrome accepts a phosphor alone.
    if (!chosen.look().monochrome()) throw AdapterOptionError("option --phosphor needs --adapter mda");
    chosen.phosphor = *p;
  }
  choice = chosen;
}

std::vector<std::string_view> take_adapter_options(int argc, const char* const* argv, AdapterChoice& choice) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return take_adapter_options(args, choice);
}

}  // namespace vitrine
