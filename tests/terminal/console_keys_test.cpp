// The Windows console's key events through the one tokenizer of terminal
// input: the VT forms and the virtual keys wine gives come out as one PC key.

#include "vitrine/terminal/internal/console_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"
#include "vitrine/terminal/internal/key_map.hpp"

namespace vitrine {
namespace {

// These are bits of the modifiers field, while the kVk values below are key codes: kShift and
// kVkShift are both 0x10 but go into different fields.
constexpr uint32_t kShift = 0x10, kLeftAlt = 0x02, kRightAlt = 0x01, kLeftCtrl = 0x08;
constexpr uint16_t kVkDown = 0x28, kVkShift = 0x10, kVkF1 = 0x70, kVkF12 = 0x7B, kVkDelete = 0x2E, kVkClear = 0x0C;

ConsoleKey typed(char16_t ch, uint32_t modifiers = 0) { return {.ch = ch, .modifiers = modifiers}; }
ConsoleKey virtual_key(uint16_t vk, int repeat = 1) { return {.virtual_key = vk, .repeat = repeat}; }

// One event for each UTF-16 unit, the way VT input delivers a sequence: "\x1b[B" becomes three
// events, none with a virtual key.
std::vector<ConsoleKey> chars(std::u16string_view s) {
  std::vector<ConsoleKey> events;
  for (const char16_t c : s) events.push_back(typed(c));
  return events;
}

// Writes each key as code/scan, so that a failed comparison prints readable numbers; the order and
// count of the keys are compared as well.
std::string names(const std::vector<Key>& keys) {
  std::string s;
  for (const Key k : keys) s += std::to_string(k.code) + "/" + std::to_string(k.scan) + " ";
  return s;
}

TEST(ConsoleKeys, BothFormsOfAKeyAndTheCharactersBecomePcKeys) {
  // Each case is checked at two stages: the bytes the events turn into, then the PC keys read from
  // those bytes. The two can differ in number: the surrogate pair gives four bytes of UTF-8 but no
  // PC key, and Alt-x gives two bytes but one key.
  const struct {
    const char* name;
    std::vector<ConsoleKey> events;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"Down as a virtual key (wine)", {virtual_key(kVkDown)}, "\x1b[B", {keys::kDown}},
      {"Down as VT input's characters", chars(u"\x1b[B"), "\x1b[B", {keys::kDown}},
      {"Down held: its repeat count", {virtual_key(kVkDown, 3)}, "\x1b[B\x1b[B\x1b[B", {keys::kDown, keys::kDown, keys::kDown}},
      {"a", {typed(u'a')}, "a", {Key::ordinary('a')}},
      {"Enter", {typed(u'\r')}, "\r", {keys::kEnter}},
      {"Esc alone", {typed(u'\x1b')}, "\x1b", {keys::kEsc}},
      {"Esc as a virtual key (wine)", {virtual_key(0x1B)}, "\x1b", {keys::kEsc}},
      {"Enter and Backspace as virtual keys", {virtual_key(0x0D), virtual_key(0x08)}, "\r\x7f",
       {keys::kEnter, keys::kBackspace}},
      {"Shift-Tab as a virtual key", {{.virtual_key = 0x09, .modifiers = kShift}}, "\x1b[Z", {keys::kShiftTab}},
      {"Shift-Tab", {typed(u'\t', kShift)}, "\x1b[Z", {keys::kShiftTab}},
      {"F1 and F12", {virtual_key(kVkF1), virtual_key(kVkF12)}, "\x1bOP\x1b[24~", {keys::function_key(1), keys::kF12}},
      {"Delete", {virtual_key(kVkDelete)}, "\x1b[3~", {keys::kDelete}},
      {"the keypad's 5 without Num Lock", {virtual_key(kVkClear)}, "\x1b[E", {keys::kKeypadCentre}},
      {"é in code page 437", {typed(u'\u00e9')}, "\xc3\xa9", {Key::ordinary(130)}},
      {"AltGr's @ is plain", {typed(u'@', kRightAlt | kLeftCtrl)}, "@", {Key::ordinary('@')}},
      {"Alt-x: ESC before it, which is no Esc key", {typed(u'x', kLeftAlt)}, "\x1bx", {Key::ordinary('x')}},
      {"a release types nothing", {{.down = false, .ch = u'a'}}, "", {}},
      {"Shift alone types nothing", {virtual_key(kVkShift)}, "", {}},
      {"a surrogate pair is one character", {typed(0xD83D), typed(0xDE00)}, "\xf0\x9f\x98\x80", {}},
      {"half a pair is nothing", {typed(0xDE00), typed(u'b')}, "b", {Key::ordinary('b')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One converter serves all events of a case, because a surrogate pair arrives as two events
    // and the first half must be remembered until the second. A new one for each case keeps such a
    // half from leaking into the next.
    ConsoleKeyBytes console;
    std::string bytes;
    for (const ConsoleKey& e : c.events) console.add(e, bytes);
    EXPECT_EQ(bytes, c.bytes);
    InputTokenizer tokens(console_key_sequences(), true);
    // Fed at time 0 and read below at kSequenceWait + 1, so the wait for the rest of a sequence is
    // over without any real delay.
    tokens.feed(bytes, 0);
    std::vector<Key> keys;
    // Late enough that a lone Esc is the key.
    while (const std::optional<InputToken> token = tokens.next(kSequenceWait + 1)) {
      ASSERT_EQ(token->kind, InputToken::Kind::kKey);
      // A key token without a PC key is skipped rather than failed, which is how the emoji case
      // ends with an empty list.
      if (const std::optional<Key> key = pc_key(token->key)) keys.push_back(*key);
    }
    EXPECT_EQ(names(keys), names(c.keys));
  }
}

TEST(ConsoleKeys, AHeldKeyTypesNoMoreThanTheKeyboardBufferHolds) {
  ConsoleKeyBytes console;
  std::string bytes;
  console.add(typed(u'z'), bytes);
  // Drops the first press, so the comparison below covers only what the repeated event added.
  bytes.clear();
  // The count of 1000 must stay above KeyboardBuffer::kCapacity, or the limit would not be reached
  // and the test would prove nothing.
  console.add({.ch = u'z', .repeat = 1000}, bytes);
  EXPECT_EQ(bytes, std::string(KeyboardBuffer::kCapacity, 'z'));
}

}  // namespace
}  // namespace vitrine
