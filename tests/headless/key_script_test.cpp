/*
 * Checks how a key script becomes input steps, from a single token up to a stream that does not
 * end. key_for_token turns one token into a key, parse_key_script turns a whole text or stream
 * into a list of steps, and KeyScriptReader hands out the steps one next() at a time. Bad tokens
 * must raise KeyScriptError with a 1-based token position and a short, printable quotation. A
 * stream buffer that counts the bytes it gives out shows how far ahead the reader reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>

#include "vitrine/display/message_text.hpp"
#include "vitrine/headless/key_script.hpp"

namespace vitrine::headless {
namespace {

// What a token must press: the character code and the scan code, both
// checked, so that a named key with the wrong scan code fails.
struct TokenCase {
  const char* token;
  int code;
  int scan;
};

TEST(KeyScript, EveryKindOfTokenGivesItsCharacterAndScanCode) {
  // Keys without a character have code 0 and are told apart by scan code; a single character has
  // its own code and scan 0. So "H" is code 72, while "up" is scan 72. Numbers are decimal even
  // with a leading zero: "code:065" is 65. A lone byte such as 0xB0 is accepted as a character
  // though it is not valid UTF-8.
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
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->code, c.code);
    EXPECT_EQ(key->scan, c.scan);
  }
}

TEST(KeyScript, TokensThatNameNoKey) {
  // Names are case-sensitive and must match in full, and numbers are bare digits up to 255. Code 0
  // is refused although scan 0 is accepted.
  for (const char* token : {"UP", "Enter", "f0", "f11", "scan:", "scan:256", "scan:-1", "scan:+1", "scan:7x", "code:0",
                            "code:256", "code:", "code:a", "ab", "enterx", "up,"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(key_for_token(token).has_value());
  }
}

TEST(KeyScript, WhitespaceSeparatesTokensInOrder) {
  // Tabs, line ends, form feeds and vertical tabs separate tokens just as spaces do, and a run of
  // them counts as one separator. A script without tokens gives no steps and no error.
  const std::vector<ScriptInput> keys = parse_key_script("  down\tdown\n\r\nenter  x\f\vesc\n");
  const std::vector<ScriptInput> expected = {Key::extended(80), Key::extended(80), Key::ordinary(13, 28),
                                             Key::ordinary('x'), Key::ordinary(27, 1)};
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(parse_key_script("").empty());
  EXPECT_TRUE(parse_key_script(" \n\t ").empty());
}

TEST(KeyScript, PointerTokensArePressesAndReleasesOfTheLeftButton) {
  constexpr auto press = ScriptInput::press;
  constexpr auto release = ScriptInput::release;
  struct Case {
    const char* script;
    std::vector<ScriptInput> steps;
  };
  // The row comes first, from 1 to 25, then the column, from 1 to 80. A click is one token but two
  // steps, a press and a release at the same cell.
  const Case cases[] = {
      {"press:7,30", {press(7, 30)}},
      {"release:25,80", {release(25, 80)}},
      {"click:1,1 enter", {press(1, 1), release(1, 1), Key::ordinary(13, 28)}},
      {"down click:07,040", {Key::extended(80), press(7, 40), release(7, 40)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(parse_key_script(c.script), c.steps);
  }
  // The last script breaks at its space into "click:1" and ",1", so it fails as an incomplete
  // click.
  for (const char* bad : {"click:0,1", "click:26,1", "click:1,81", "click:1,0", "click:1", "click:1,", "click:,1",
                          "click:1,2,3", "click:-1,2", "press:a,b", "tap:1,1", "click", "click:1 ,1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(parse_key_script(bad), KeyScriptError);
  }
}

TEST(KeyScript, BadTokenIsNamedWithItsPlace) {
  try {
    parse_key_script("down enter\njump esc");
    FAIL() << "no error";
  } catch (const KeyScriptError& e) {
    EXPECT_EQ(e.token(), "jump");
    // Positions count from 1 and run on across line ends: down is 1, enter 2, jump 3.
    EXPECT_EQ(e.position(), 3);
    EXPECT_NE(std::string(e.what()).find("'jump'"), std::string::npos);
  }
}

// Whether a message can go to a terminal as it is: printable ASCII and
// UTF-8 of printable characters only.
bool printable_on_a_terminal(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // be taken for control characters.
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) return false;
  }
  return printable(s) == s;
}

// `n` quavers, U+266A.
std::string notes(int n) {
  std::string s;
  // A quaver takes three bytes in UTF-8, so a cut at 40 characters keeps 120 bytes; a cut at 40
  // bytes would split one.
  for (int i = 0; i < n; ++i) s += "\u266a";
  return s;
}

TEST(KeyScript, HostileTokensAreQuotedPrintableCutAndPlaced) {
  const std::string huge(10'000'000, 'x');
  struct Case {
    const char* name;
    std::string script;
    std::string quoted;  // as the message must show the token
    int64_t position;
  };
  // The script with a NUL is given its length, 11, since a string built from the bare literal
  // would stop at the NUL. The C1 case is written as two literals because "\x9b2" would be read as
  // one longer hex escape.
  const Case cases[] = {
      {"a title-setting sequence", "down \x1b]0;owned\x07 up", "'\\x1b]0;owned\\x07'", 2},
      {"a NUL inside", std::string("enter ab\0cd", 11), "'ab\\x00cd'", 2},
      {"invalid UTF-8", "\xff\xfe\xc3", "'\\xff\\xfe\\xc3'", 1},
      {"an overlong and a surrogate", "up \xc0\xaf\xed\xa0\x80", "'\\xc0\\xaf\\xed\\xa0\\x80'", 2},
      {"a C1 control as UTF-8",
       "a b c:\xc2\x9b"
       "2J",
       "'c:\\xc2\\x9b2J'", 3},
      {"DEL and a backspace", "x\x7f\b", "'x\\x7f\\x08'", 1},
      {"ten megabytes", "up " + huge + " down", "'" + std::string(40, 'x') + "'...", 2},
      {"long UTF-8 is cut by characters", "up " + notes(50), "'" + notes(40) + "'...", 2},
      {"UTF-8 that is fine stays", "up caf\u00e9", "'caf\u00e9'", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.script);
    // The text is parsed on the first pass and the stream on the second, so the stream is read
    // once and needs no rewinding.
    for (int from_stream = 0; from_stream < 2; ++from_stream) {
      try {
        from_stream ? parse_key_script(in) : parse_key_script(std::string_view(c.script));
        ADD_FAILURE() << "no error";
      } catch (const KeyScriptError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.quoted), std::string::npos) << what;
        EXPECT_NE(what.find("(token " + std::to_string(c.position) + " of the key script)"), std::string::npos) << what;
        EXPECT_TRUE(printable_on_a_terminal(what)) << what;
        // The limit holds for the ten-megabyte token too, so the message's length must not grow
        // with the token's.
        EXPECT_LT(what.size(), 300u);
        EXPECT_EQ(e.position(), c.position);
        EXPECT_LE(e.token().size(), KeyScriptError::kTokenKept);
      }
    }
  }
}

TEST(KeyScript, StreamAndTextGiveTheSameKeys) {
  std::string script;
  // Every third token is an enter: 10,000 of 6 bytes and 20,000 of 5 make 160,000 bytes, enough
  // that tokens are likely to straddle the reads of a buffered parser.
  for (int i = 0; i < 30'000; ++i) script += i % 3 ? "down " : "enter\n";
  std::istringstream in(script);
  const std::vector<ScriptInput> keys = parse_key_script(in);
  EXPECT_EQ(keys, parse_key_script(std::string_view(script)));
  ASSERT_EQ(keys.size(), 30'000u);
  EXPECT_EQ(keys[1], ScriptInput(Key::extended(80)));
}

// A stream that hands out `text` over and over, a piece at a time as a
// pipe does, and counts what it has handed.
class EndlessPipe : public std::streambuf {
 public:
  explicit EndlessPipe(std::string text, size_t piece = 3) : text_(std::move(text)), piece_(piece) {}
  size_t handed() const { return handed_; }

 protected:
  // Called when the reader has used up the current piece. It refills the buffer and does not
  // report an end of file, so a reader that waits for one would hang.
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    buffer_.clear();
    while (buffer_.size() < piece_) buffer_ += text_[handed_++ % text_.size()];
    // The pointers are set after the buffer is filled, because appending may move its storage.
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_, buffer_;
  size_t piece_;
  // Both the count of bytes given out and, modulo the text's length, the place to go on from.
  size_t handed_ = 0;
};

TEST(KeyScriptReader, ReadsOnlyAsItsStepsAreAskedFor) {
  for (const size_t piece : {size_t{1}, size_t{3}, size_t{5000}}) {
    SCOPED_TRACE(piece);
    EndlessPipe pipe("down click:7,30\n", piece);
    std::istream in(&pipe);
    KeyScriptReader reader(in);
    for (int i = 0; i < 30'000; ++i) {
      const std::optional<ScriptInput> step = reader.next();
      ASSERT_TRUE(step);
      // One round of the text is two tokens but three steps, so 30,000 steps use up 10,000 rounds.
      const ScriptInput expected[] = {Key::extended(80), ScriptInput::press(7, 30), ScriptInput::release(7, 30)};
      ASSERT_EQ(*step, expected[i % 3]) << i;
    }
    // 10,000 rounds of 16 bytes, and no more than the stream held at once.
    EXPECT_LE(pipe.handed(), 160'000u + std::max<size_t>(piece, 4096));
  }
}

TEST(KeyScriptReader, GivesTheStepsBeforeABadTokenThenItsError) {
  const struct {
    const char* script;
    // Steps and positions differ where a click comes first: "click:1,1 click:0,1" gives two steps,
    // yet the bad token is the second.
    size_t steps;  // before the error
    int64_t position;
  } cases[] = {
      {"down up jump esc", 2, 3},
      {"jump", 0, 1},
      {"click:1,1 click:0,1", 2, 2},
      {"x yz", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream in(c.script);
    KeyScriptReader reader(in);
    for (size_t i = 0; i < c.steps; ++i) EXPECT_TRUE(reader.next());
    try {
      reader.next();
      ADD_FAILURE() << "no error";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.position(), c.position);
    }
    // The error is final: in the first case esc still follows jump, but it must not be returned.
    EXPECT_FALSE(reader.next()) << "the script is over after its error";
  }
}

TEST(KeyScriptReader, AnEndlessTokenEndsTheReadingWithItsStart) {
  // There is no whitespace and no end, so the reader has to give up on the token by its length.
  EndlessPipe pipe("z");
  std::istream in(&pipe);
  KeyScriptReader reader(in);
  EXPECT_THROW(reader.next(), KeyScriptError);
  // The pipe hands out three bytes at a time by default, so the count can pass the kept length by
  // a few bytes.
  EXPECT_LE(pipe.handed(), KeyScriptError::kTokenKept + 4);
}

}  // namespace
}  // namespace vitrine::headless
