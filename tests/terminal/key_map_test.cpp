/*
 * Checks pc_key, which turns one decoded terminal input, a key code or a character, into the PC
 * key it stands for, or into nothing. Two tables pair inputs with the expected key; a third test
 * covers characters that must not turn into control keys. Both sides of a table comparison go
 * through describe, so a key matches only if its code and its scan code both agree.
 */
#include "vitrine/terminal/internal/key_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vitrine {
namespace {

namespace k = curses_key;

// An empty optional becomes "none" and a key its code and scan in decimal, so Enter reads "13/28"
// and a failed comparison shows both numbers.
std::string describe(std::optional<Key> key) {
  if (!key) return "none";
  return std::to_string(key->code) + "/" + std::to_string(key->scan);
}

TEST(KeyMap, DecodedKeysBecomePcKeys) {
  struct Case {
    const char* name;
    int code;
    std::optional<Key> key;
  };
  // F1 to F10 run on from 59 (F10 is 58 + 10 = 68), but F11 jumps to 133, so one offset can't
  // serve all twelve. F13 has no key. The last two codes are octal: 0632 is 410 and 0631 is 409.
  const Case cases[] = {
      {"up", k::kUp, Key::extended(72)},
      {"down", k::kDown, Key::extended(80)},
      {"left", k::kLeft, Key::extended(75)},
      {"right", k::kRight, Key::extended(77)},
      {"home", k::kHome, Key::extended(71)},
      {"end", k::kEnd, Key::extended(79)},
      {"page up", k::kPageUp, Key::extended(73)},
      {"page down", k::kPageDown, Key::extended(81)},
      {"insert", k::kInsert, Key::extended(82)},
      {"delete", k::kDelete, Key::extended(83)},
      {"keypad 7", k::kKeypadUpperLeft, Key::extended(71)},
      {"keypad 9", k::kKeypadUpperRight, Key::extended(73)},
      {"keypad 5", k::kKeypadCentre, Key::extended(76)},
      {"keypad 1", k::kKeypadLowerLeft, Key::extended(79)},
      {"keypad 3", k::kKeypadLowerRight, Key::extended(81)},
      {"F1", k::kF0 + 1, Key::extended(59)},
      {"F5", k::kF0 + 5, Key::extended(63)},
      {"F10", k::kF0 + 10, Key::extended(68)},
      {"F11", k::kF0 + 11, Key::extended(133)},
      {"F12", k::kF0 + 12, Key::extended(134)},
      {"F13", k::kF0 + 13, std::nullopt},
      {"keypad enter", k::kEnter, Key::ordinary(13, 28)},
      {"backspace", k::kBackspace, Key::ordinary(8, 14)},
      {"shift tab", k::kBackTab, Key::extended(15)},
      {"ctrl left", k::kCtrlLeft, Key::extended(115)},
      {"ctrl right", k::kCtrlRight, Key::extended(116)},
      {"resize", 0632, std::nullopt},
      {"mouse", 0631, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(pc_key(TerminalInput::key_code(c.code))), describe(c.key));
  }
}

TEST(KeyMap, CharactersBecomePcKeys) {
  struct Case {
    const char* name;
    // A Unicode code point, not the PC's code: e acute comes in as 233 and must leave as 130.
    char32_t ch;
    std::optional<Key> key;
  };
  // CR and LF both give Enter, DEL and BS both give Backspace. NUL becomes an extended key, not an
  // ordinary key of code 0. 0x9B must give nothing, rather than pass through as code 155.
  const Case cases[] = {
      {"CR", U'\r', Key::ordinary(13, 28)},
      {"LF", U'\n', Key::ordinary(13, 28)},
      {"Esc", 27, Key::ordinary(27, 1)},
      {"Tab", U'\t', Key::ordinary(9, 15)},
      {"Backspace as DEL", 0x7F, Key::ordinary(8, 14)},
      {"Backspace as BS", 8, Key::ordinary(8, 14)},
      {"space", U' ', Key::ordinary(32, 57)},
      {"minus", U'-', Key::ordinary('-')},
      {"plus", U'+', Key::ordinary('+')},
      {"keypad 8 with Num Lock", U'8', Key::ordinary('8')},
      {"letter", U'q', Key::ordinary('q')},
      {"Ctrl-A", 1, Key::ordinary(1)},
      {"Ctrl-@", 0, Key::extended(3)},
      {"e acute", U'é', Key::ordinary(130)},
      {"pound", U'£', Key::ordinary(156)},
      {"euro", U'€', std::nullopt},
      {"a C1 control", 0x9B, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(pc_key(TerminalInput::character(c.ch))), describe(c.key));
  }
}

TEST(KeyMap, PicturesOfControlCodesAreNoKeys) {
  // Pasted or typed glyphs of codes 1-31 and 127 must not act as control keys.
  const struct {
    const char* name;
    char32_t ch;
  } cases[] = {
      {"smiley, code 1", U'\u263A'},         {"bullet, code 7", U'\u2022'},      {"inverse bullet, code 8", U'\u25D8'},
      {"circle, code 9", U'\u25CB'},         {"male sign, code 11", U'\u2642'},  {"quaver, code 13", U'\u266A'},
      {"double quaver, code 14", U'\u266B'}, {"left arrow, code 27", U'\u2190'}, {"up arrow, code 24", U'\u2191'},
      {"down triangle, code 31", U'\u25BC'}, {"house, code 127", U'\u2302'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(pc_key(TerminalInput::character(c.ch))), "none");
  }
  // Every other picture with a code below 32 is no key either.
  for (char32_t ch = 0x80; ch < 0x10000; ++ch) {
    // The sweep starts at 0x80 because real control characters below it, such as Tab, rightly give
    // codes under 32.
    const std::optional<Key> key = pc_key(TerminalInput::character(ch));
    // ADD_FAILURE doesn't stop the test, so one run lists every offending character.
    if (key && (key->code < 32 || key->code == 127)) ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(ch);
  }
}

}  // namespace
}  // namespace vitrine
