#include <gtest/gtest.h>

#include "tools/runner/key_script.hpp"

namespace vitrine::headless {
namespace {

// What a token must press: the character code and the scan code, both
// checked, so that a named key with the wrong scan code fails.
struct TokenCase {
  const char* token;
  int code;
  int scan;
};

// Cursor and function keys have character code 0 and are told apart by scan code. Single
// characters and code: tokens carry scan code 0, so "a" and the named "enter" differ in kind: 97
// with 0 against 13 with 28. Leading zeros do not make a number octal: code:065 is 65.
TEST(KeyScript, EveryKindOfTokenGivesItsCharacterAndScanCode) {
  const TokenCase table[] = {
      {"up", 0, 72},        {"down", 0, 80},    {"left", 0, 75},      {"right", 0, 77},  {"home", 0, 71},
      {"end", 0, 79},       {"pgup", 0, 73},    {"pgdn", 0, 81},      {"ins", 0, 82},    {"del", 0, 83},
      {"f1", 0, 59},        {"f2", 0, 60},      {"f5", 0, 63},        {"f9", 0, 67},     {"f10", 0, 68},
      {"enter", 13, 28},    {"esc", 27, 1},     {"tab", 9, 15},       {"space", 32, 57}, {"backspace", 8, 14},
      {"scan:0", 0, 0},     {"scan:72", 0, 72}, {"scan:255", 0, 255}, {"code:1", 1, 0},  {"code:065", 65, 0},
      {"code:255", 255, 0}, {"a", 'a', 0},      {"H", 'H', 0},        {"-", '-', 0},     {"8", '8', 0},
      {":", ':', 0},        {"\xB0", 0xB0, 0},
  };
  for (const TokenCase& c : table) {
    SCOPED_TRACE(c.token);
    const std::optional<Key> key = key_for_token(c.token);
    // ASSERT leaves the test here, so the empty optional is not dereferenced below.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->code, c.code);
    EXPECT_EQ(key->scan, c.scan);
  }
}

// Names are lower case and must match whole. Numbers take no sign or trailing letters and stop at
// 255. Code 0 is refused although scan:0 is accepted, since character code 0 marks an extended
// key.
TEST(KeyScript, TokensThatNameNoKey) {
  for (const char* token : {"UP", "Enter", "f0", "f11", "scan:", "scan:256", "scan:-1", "scan:+1", "scan:7x", "code:0",
                            "code:256", "code:", "code:a", "ab", "enterx", "up,"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(key_for_token(token).has_value());
  }
}

TEST(KeyScript, WhitespaceSeparatesTokensInOrder) {
  const std::vector<Key> keys = parse_key_script("  down\tdown\n\r\nenter  x\f\vesc\n");
  const std::vector<Key> expected = {Key::extended(80), Key::extended(80), Key::ordinary(13, 28), Key::ordinary('x'),
                                     Key::ordinary(27, 1)};
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(parse_key_script("").empty());
  EXPECT_TRUE(parse_key_script(" \n\t ").empty());
}

TEST(KeyScript, BadTokenIsNamedWithItsPlace) {
  try {
    parse_key_script("down enter\njump esc");
    FAIL() << "no error";
  } catch (const KeyScriptError& e) {
    EXPECT_EQ(e.token(), "jump");
    // Places count tokens from 1 across line ends: down is 1, enter 2, jump 3.
    EXPECT_EQ(e.position(), 3);
    EXPECT_NE(std::string(e.what()).find("'jump'"), std::string::npos);
  }
}

}  // namespace
}  // namespace vitrine::headless
