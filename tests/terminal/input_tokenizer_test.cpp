// The one reader of the terminal's input: keys, characters, mouse reports
// and the answers to the start-up questions, out of the bytes as they come.

#include "vitrine/terminal/internal/input_tokenizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vitrine/machine/mouse.hpp"
#include "vitrine/machine/scan_codes.hpp"

namespace vitrine {
namespace {

namespace k = curses_key;

const std::vector<std::pair<std::string, int>> kSequences{
    {"\x1bOA", k::kUp},    {"\x1b[A", k::kUp},       {"\x1bOB", k::kDown},   {"\x1b[B", k::kDown},
    {"\x1b[3~", k::kDelete}, {"\x1b[1~", k::kHome}, {"\x1b[11~", k::kF0 + 1}, {"\x7f", k::kBackspace}};

// A token in a few readable words.
std::string describe(const InputToken& t) {
  switch (t.kind) {
    case InputToken::Kind::kKey:
      if (t.key.is_key_code) return "key " + std::to_string(t.key.value);
      return t.key.value >= 32 && t.key.value < 127 ? std::string(1, static_cast<char>(t.key.value))
                                                     : "U+" + std::to_string(t.key.value);
    case InputToken::Kind::kMouse: {
      const SgrMouseEvent& e = t.mouse;
      const char* kind = e.kind == SgrMouseEvent::kPress ? "press" : e.kind == SgrMouseEvent::kRelease ? "release" : "move";
      return std::string(kind) + " " + std::to_string(e.button) + " at " + std::to_string(e.row) + "," +
             std::to_string(e.col);
    }
    case InputToken::Kind::kReply:
      return "reply " + std::to_string(static_cast<int>(t.reply)) + " of " + std::to_string(t.bytes.size());
  }
  return "?";
}

// The reads, `apart` nanoseconds one after another, each taken as far as
// it goes at once; then all of it once every wait has run out.
std::vector<std::string> tokens_of(const std::vector<std::string>& reads, Nanos apart = 0, bool utf8 = true,
                                   std::string* bytes = nullptr) {
  InputTokenizer input(kSequences, utf8);
  std::vector<std::string> out;
  Nanos now = 0;
  const auto take = [&](Nanos at) {
    while (std::optional<InputToken> t = input.next(at)) {
      out.push_back(describe(*t));
      if (bytes) *bytes += t->bytes;
    }
  };
  for (const std::string& read : reads) {
    input.feed(read, now);
    take(now);
    now += apart;
  }
  take(now + kSequenceWait);
  EXPECT_FALSE(input.holding());
  return out;
}

std::string key(int code) { return "key " + std::to_string(code); }

// Each known sequence as its key, the longest first, characters as UTF-8
// (or a byte each); an incomplete end waits for the bytes to come.
TEST(InputTokenizer, BytesBecomeKeysAndCharacters) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;  // one after the other
    bool utf8;
    std::vector<std::string> tokens;
    bool waits_after_first;  // the first read ends incomplete
  };
  const Case cases[] = {
      {"an arrow in one read", {"\x1bOB"}, true, {key(k::kDown)}, false},
      {"arrows and letters", {"a\x1b[A\x1bOBz"}, true, {"a", key(k::kUp), key(k::kDown), "z"}, false},
      {"the longer of two that start alike", {"\x1b[11~\x1b[1~"}, true, {key(k::kF0 + 1), key(k::kHome)}, false},
      {"a sequence split over two reads", {"\x1b[", "3~"}, true, {key(k::kDelete)}, true},
      {"a lone Esc", {"\x1b"}, true, {"U+27"}, true},
      {"an unknown sequence, as characters after an Esc that is no key", {"\x1b[Z"}, true, {"[", "Z"}, false},
      {"Backspace as the entry says", {"\x7f"}, true, {key(k::kBackspace)}, false},
      {"UTF-8", {"\xc3\xa9\xe2\x99\xaa"}, true, {"U+233", "U+9834"}, false},
      {"UTF-8 split over two reads", {"\xe2\x99", "\xaa"}, true, {"U+9834"}, true},
      {"bytes that are no UTF-8 are dropped", {"\xff\xc3(x"}, true, {"(", "x"}, false},
      {"a byte each without UTF-8", {"\xe9\x82"}, false, {"U+233", "U+130"}, false},
      {"NUL", {std::string("\0", 1)}, true, {"U+0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputTokenizer first(kSequences, c.utf8);
    first.feed(c.reads[0], 0);
    while (first.next(0)) {
    }
    EXPECT_EQ(first.waiting_until().has_value(), c.waits_after_first);
    EXPECT_EQ(tokens_of(c.reads, 0, c.utf8), c.tokens);
  }
}

// An Esc with a key or character right behind it is the start of a
// sequence not known, or Alt held down: no key. Its bytes go with the key.
TEST(InputTokenizer, AnEscWithAKeyRightBehindItIsNoKey) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"Esc alone", "\x1b", {"U+27"}},
      {"Esc twice", "\x1b\x1b", {"U+27", "U+27"}},
      {"Alt-x", "\x1bx", {"x"}},
      {"an unknown sequence", "\x1b[Z", {"[", "Z"}},
      {"Alt-Up", "\x1b\x1b[A", {key(k::kUp)}},
      {"x then Esc", "x\x1b", {"x", "U+27"}},
      {"Esc before a mouse report", "\x1b\x1b[<0;1;1M", {"U+27", "press 0 at 0,0"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    EXPECT_EQ(tokens_of({c.bytes}, 0, true, &bytes), c.tokens);
    if (c.tokens.size() == 1 && c.tokens[0] != "U+27") {
      EXPECT_EQ(bytes, c.bytes) << "given back as typed";
    }
  }
}

TEST(InputTokenizer, AFloodComesThroughInOrder) {
  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += static_cast<char>('a' + i % 26);
  const std::vector<std::string> tokens = tokens_of({flood});
  ASSERT_EQ(tokens.size(), 1000u);
  EXPECT_EQ(tokens[27], "b");
}

// A pasted glyph of a control code is a character, never the control key.
TEST(InputTokenizer, PastedPicturesOfControlCodesAreNoKeys) {
  InputTokenizer input(kSequences, true);
  input.feed("a\u266Ab", 0);
  std::vector<Key> keys;
  while (std::optional<InputToken> t = input.next(0)) {
    if (const std::optional<Key> pc = pc_key(t->key)) keys.push_back(*pc);
  }
  EXPECT_EQ(keys, (std::vector<Key>{Key::ordinary('a'), Key::ordinary('b')}));
}

TEST(InputTokenizer, MouseReportsAreReadAndTheRestIsLeftInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;  // one after another, at once
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"a left press and release", {"\x1b[<0;31;9M\x1b[<0;31;9m"}, {"press 0 at 8,30", "release 0 at 8,30"}},
      {"middle and right, with Shift held", {"\x1b[<1;1;1M\x1b[<6;80;25M"}, {"press 2 at 0,0", "press 1 at 24,79"}},
      {"a drag", {"\x1b[<32;5;6M"}, {"move 0 at 5,4"}},
      {"keys around a report", {"a\x1b[<0;2;3Mb"}, {"a", "press 0 at 2,1", "b"}},
      {"the wheel is dropped", {"\x1b[<64;2;3M\x1b[<65;2;3Mx"}, {"x"}},
      {"cut between reads", {"\x1b[<0;1", "2;7M"}, {"press 0 at 6,11"}},
      {"cut after the introducer", {"\x1b[", "<0;1;1m"}, {"release 0 at 0,0"}},
      {"a lone Esc is the key", {"\x1b"}, {"U+27"}},
      {"broken off by a letter: dropped up to it", {"\x1b[A\x1b[<0;a;1M"}, {key(k::kUp), ";", "1", "M"}},
      {"too many fields: dropped whole", {"\x1b[<0;1;1;1Mx"}, {"x"}},
      {"no cell", {"\x1b[<0;0;5M"}, {}},
      {"the old form, press and release", {"\x1b[M\"+$x\x1b[M#+$"}, {"press 1 at 3,10", "x", "release 1 at 3,10"}},
      {"the old form cut between reads", {"\x1b[M", "!!!"}, {"press 2 at 0,0"}},
      {"the old form with a control character: dropped up to it", {"\x1b[M\x01!!"}, {"U+1", "!", "!"}},
      {"the old form's bytes past 127", {"\x1b[M \xff\xa0"}, {"press 0 at 127,222"}},
      {"in pixels, a drag beyond the top left is dropped whole", {"\x1b[<32;-12;-3Mq"}, {"q"}},
      {"a minus before the button: no report, dropped whole", {"\x1b[<-1;2;3M"}, {}},
      {"huge numbers are held", {"\x1b[<0;99999999999;3M"}, {"press 0 at 2,999998"}},
      {"a key right behind a report's start ends it", {"\x1b[<0;1\x1b[B"}, {key(k::kDown)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tokens_of(c.reads), c.tokens);
  }
}

// A report that does not come whole within the wait of an incomplete key
// is dropped, and the keys after it are keys: at the demo's menu, Down a
// second later still moves the bar.
TEST(InputTokenizer, ABrokenReportIsDroppedAndTheKeysAfterItAreKeys) {
  const char* broken[] = {"\x1b[<", "\x1b[<0", "\x1b[<0;38", "\x1b[<0;38;7", "\x1b[<0;38;7;", "\x1b[M", "\x1b[M!",
                          "\x1b[M!!", "\x1bP1$r2 q", "\x1b_Gi=31;OK", "\x1b[?62;4", "\x1b[12;4"};
  for (const char* report : broken) {
    SCOPED_TRACE(testing::PrintToString(std::string(report)));
    EXPECT_EQ(tokens_of({report, "\x1b[B", "\x1b[B"}, kNanosPerSecond), (std::vector<std::string>{key(k::kDown), key(k::kDown)}));
    EXPECT_EQ(tokens_of({report, "j"}, kNanosPerSecond), std::vector<std::string>{"j"});
  }
  // Within the wait, the rest completes it.
  EXPECT_EQ(tokens_of({"\x1b[<0;38", ";7M"}, kSequenceWait - 1), std::vector<std::string>{"press 0 at 6,37"});
  EXPECT_EQ(tokens_of({"\x1b[<0;38", ";7M"}, kSequenceWait), (std::vector<std::string>{";", "7", "M"}));
}

// The start-up answers are read among keys typed meanwhile.
TEST(InputTokenizer, AnswersAreReadAmongTypedKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> tokens;
  };
  const auto reply = [](ReplyKind kind, size_t size) {
    return "reply " + std::to_string(static_cast<int>(kind)) + " of " + std::to_string(size);
  };
  const Case cases[] = {
      {"a cursor position among keys", {"ab\x1b[1;3R\x1b[B"}, {"a", "b", reply(ReplyKind::kCursorPosition, 6), key(k::kDown)}},
      {"device attributes", {"\x1b[?62;4;22c"}, {reply(ReplyKind::kDeviceAttributes, 11)}},
      {"the cell's size", {"\x1b[6;20;10t"}, {reply(ReplyKind::kCellSize, 10)}},
      {"the cursor's style", {"\x1bP1$r2 q\x1b\\"}, {reply(ReplyKind::kStatusString, 10)}},
      {"kitty graphics, cut between reads", {"\x1b_Gi=31;", "OK\x1b", "\\x"}, {reply(ReplyKind::kKittyGraphics, 12), "x"}},
      {"a string broken off by a key", {"\x1bP1$r2\x1b[A"}, {key(k::kUp)}},
      {"another control string, as characters",
       {"\x1bP+r\x1b\\"},
       {"P", "+", "r", "\\"}},
      {"the terminal's name and version", {"\x1bP>|XTerm(379)\x1b\\"}, {reply(ReplyKind::kVersion, 16)}},
      {"the secondary device attributes", {"\x1b[>1;4000;26c"}, {reply(ReplyKind::kSecondaryAttributes, 13)}},
      {"another control sequence, as characters", {"\x1b[1;2H"}, {"[", "1", ";", "2", "H"}},
      {"the largest sixel image", {"\x1b[?2;0;1000;1000S"}, {reply(ReplyKind::kGraphicsLimit, 17)}},
      {"the mouse in pixels", {"\x1b[?1016;2$y"}, {reply(ReplyKind::kModeReport, 11)}},
      {"another mode's report, as characters", {"\x1b[?1000;1$y"}, {"[", "?", "1", "0", "0", "0", ";", "1", "$", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tokens_of(c.reads), c.tokens);
  }
}

}  // namespace
}  // namespace vitrine
