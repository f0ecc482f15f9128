#include <gtest/gtest.h>

#include "tools/runner/key_script.hpp"

namespace vitrine::headless {
namespace {

struct TokenCase {
  const char* token;
  Key key;  // only the character code, and for extended keys the scan code, count
};

TEST(KeyScript, EveryKindOfToken) {
  const TokenCase table[] = {
      {"up", Key::extended(72)},    {"down", Key::extended(80)},     {"left", Key::extended(75)},
      {"right", Key::extended(77)}, {"home", Key::extended(71)},     {"end", Key::extended(79)},
      {"pgup", Key::extended(73)},  {"pgdn", Key::extended(81)},     {"ins", Key::extended(82)},
      {"del", Key::extended(83)},   {"f1", Key::extended(59)},       {"f5", Key::extended(63)},
      {"f10", Key::extended(68)},   {"enter", Key::ordinary(13)},    {"esc", Key::ordinary(27)},
      {"tab", Key::ordinary(9)},    {"space", Key::ordinary(32)},    {"backspace", Key::ordinary(8)},
      {"scan:0", Key::extended(0)}, {"scan:72", Key::extended(72)},  {"scan:255", Key::extended(255)},
      {"code:1", Key::ordinary(1)}, {"code:065", Key::ordinary(65)}, {"code:255", Key::ordinary(255)},
      {"a", Key::ordinary('a')},    {"H", Key::ordinary('H')},       {"-", Key::ordinary('-')},
      {"8", Key::ordinary('8')},    {":", Key::ordinary(':')},       {"\xB0", Key::ordinary(0xB0)},
  };
  for (const TokenCase& c : table) {
    SCOPED_TRACE(c.token);
    const std::optional<Key> key = key_for_token(c.token);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->code, c.key.code);
    if (c.key.is_extended()) {
      EXPECT_EQ(key->scan, c.key.scan);
    }
  }
}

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
    EXPECT_EQ(e.position(), 3);
    EXPECT_NE(std::string(e.what()).find("'jump'"), std::string::npos);
  }
}

}  // namespace
}  // namespace vitrine::headless
