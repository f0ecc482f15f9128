/*
 * Feeds argument lists to take_adapter_options, which takes the adapter and phosphor options out,
 * stores them in an AdapterChoice and returns the arguments it did not use. One table holds lists
 * that are accepted, the other lists that must throw AdapterOptionError. Every case starts from a
 * fresh AdapterChoice, so none depends on the one before.
 */
#include "vitrine/display/adapter_choice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vitrine {
namespace {

TEST(AdapterChoice, OptionsTakenOutAndTheRestLeftInOrder) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view adapter;
    Phosphor phosphor;
    // An option must match in full, so "--adapters" stays here, and "--" does not end the search:
    // the "--adapter mda" after it is still taken.
    std::vector<std::string_view> rest;
  };
  const std::vector<Case> cases{
      {{}, "vga", Phosphor::kGreen, {}},
      {{"--adapter", "cga"}, "cga", Phosphor::kGreen, {}},
      {{"--adapter=ega", "x"}, "ega", Phosphor::kGreen, {"x"}},
      {{"--headless", "--adapter", "mda", "--phosphor", "amber"}, "mda", Phosphor::kAmber, {"--headless"}},
      {{"--phosphor=white", "--adapter=mda"}, "mda", Phosphor::kWhite, {}},
      {{"--adapters", "vga", "--", "--adapter", "mda"}, "mda", Phosphor::kGreen, {"--adapters", "vga", "--"}},
      // A terminal host's own option is left for it.
      {{"--graphics", "sixel", "x"}, "vga", Phosphor::kGreen, {"--graphics", "sixel", "x"}},
      {{"--adapter=cga", "--graphics=off"}, "cga", Phosphor::kGreen, {"--graphics=off"}},
  };
  for (const Case& c : cases) {
    // The first case has no arguments, so args[0] may be read only after the empty check.
    SCOPED_TRACE(c.args.empty() ? "none" : std::string(c.args[0]));
    AdapterChoice choice;
    EXPECT_EQ(take_adapter_options(c.args, choice), c.rest);
    EXPECT_EQ(choice.profile.name, c.adapter);
    EXPECT_EQ(choice.phosphor, c.phosphor);
    EXPECT_EQ(choice.look().monochrome(), c.adapter == "mda");
  }
}

TEST(AdapterChoice, BadOptionsGiveOneLineQuotingTheInput) {
  struct Case {
    std::vector<std::string_view> args;
    // Control bytes come back as \x and two hex digits, which keeps the message on one line; a
    // long value is cut, with the dots after the closing quote.
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--adapter", "hercules"}, "unknown adapter 'hercules', not cga, ega, vga or mda"},
      {{"--adapter="}, "unknown adapter '', not cga, ega, vga or mda"},
      {{"--adapter", "VGA"}, "unknown adapter 'VGA', not cga, ega, vga or mda"},
      {{"--adapter", "\x1b[2J\n"}, "unknown adapter '\\x1b[2J\\x0a', not cga, ega, vga or mda"},
      {{"--adapter", std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")},
       "unknown adapter 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'..., not cga, ega, vga or mda"},
      {{"--adapter"}, "option --adapter needs a value"},
      {{"--adapter", "vga", "--adapter=mda"}, "option --adapter given twice"},
      {{"--adapter", "mda", "--phosphor", "blue"}, "unknown phosphor 'blue', not green, amber or white"},
      {{"--phosphor", "amber"}, "option --phosphor needs --adapter mda"},
      {{"--adapter", "ega", "--phosphor", "amber"}, "option --phosphor needs --adapter mda"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    AdapterChoice choice;
    try {
      take_adapter_options(c.args, choice);
      ADD_FAILURE() << "taken";
    } catch (const AdapterOptionError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // Holds even for "--adapter mda --phosphor blue", where the adapter was good: nothing may be
    // stored until the whole list has passed.
    EXPECT_EQ(choice.profile.name, "vga") << "left as it was";
  }
}

}  // namespace
}  // namespace vitrine
