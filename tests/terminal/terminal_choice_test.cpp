/*
 * Runs take_terminal_options over lists of arguments and checks the arguments it returns as not
 * its own, and the adapter and graphics it writes into a TerminalChoice. Good lists must fill the
 * choice; bad ones must throw an AdapterOptionError with an exact message and leave the choice at
 * its defaults.
 */
#include "vitrine/terminal/terminal_choice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vitrine {
namespace {

TEST(TerminalChoice, GraphicsTakenWithTheAdapterOptions) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view adapter;
    std::vector<std::string_view> rest;
    std::optional<Graphics> graphics;
  };
  const std::vector<Case> cases{
      {{}, "vga", {}, std::nullopt},
      {{"--graphics", "sixel", "x"}, "vga", {"x"}, Graphics::kSixel},
      {{"--adapter=cga", "--graphics=off"}, "cga", {}, Graphics::kOff},
      {{"--graphics", "kitty"}, "vga", {}, Graphics::kKitty},
      {{"--graphics", "auto", "--adapter", "mda", "--phosphor", "amber"}, "mda", {}, Graphics::kAuto},
      // A value is taken whatever it looks like.
      {{"--adapter", "ega", "--headless"}, "ega", {"--headless"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "none" : std::string(c.args[0]));
    TerminalChoice choice;
    EXPECT_EQ(take_terminal_options(c.args, choice), c.rest);
    // Where no adapter is given this checks the default, vga, and the graphics stay nullopt, which
    // is distinct from an explicit auto.
    EXPECT_EQ(choice.profile.name, c.adapter);
    EXPECT_EQ(choice.graphics, c.graphics);
  }
}

TEST(TerminalChoice, BadOptionsGiveOneLineAndLeaveTheChoice) {
  struct Case {
    std::vector<std::string_view> args;
    std::string message;
  };
  // Both spellings count as the same option, so "--graphics=off" followed by "--graphics off" is
  // given twice, even with equal values.
  const std::vector<Case> cases{
      {{"--graphics", "iterm"}, "unknown graphics 'iterm', not auto, sixel, kitty or off"},
      {{"--graphics"}, "option --graphics needs a value"},
      {{"--graphics=off", "--graphics", "off"}, "option --graphics given twice"},
      {{"--graphics", "off", "--adapter", "tandy"}, "unknown adapter 'tandy', not cga, ega, vga or mda"},
      // The bad graphics is said before the bad adapter.
      {{"--adapter", "tandy", "--graphics", "iterm"}, "unknown graphics 'iterm', not auto, sixel, kitty or off"},
      {{"--graphics", "sixel", "--phosphor", "amber"}, "option --phosphor needs --adapter mda"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TerminalChoice choice;
    try {
      take_terminal_options(c.args, choice);
      // Reached only when nothing was thrown; without it a bad list that was accepted would pass
      // unnoticed.
      ADD_FAILURE() << "taken";
    } catch (const AdapterOptionError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(choice.profile.name, "vga") << "left as it was";
    // In the tandy case "--graphics off" is good by itself, yet must not be stored once the
    // adapter fails.
    EXPECT_EQ(choice.graphics, std::nullopt);
  }
}

}  // namespace
}  // namespace vitrine
