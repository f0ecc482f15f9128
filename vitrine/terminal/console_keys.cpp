/*
 * Turns console key events into the bytes a VT terminal would send, so that one tokenizer serves
 * consoles that give characters and those that give virtual keys. add() encodes an event, and
 * console_key_sequences() gives the table to decode the result. Both draw on kSequences and
 * kBackTab, so a key added to kSequences is known at both ends. All that is kept between events is
 * the first half of a surrogate pair.
 */
#include "vitrine/terminal/internal/console_keys.hpp"

#include <algorithm>
#include <string_view>

#include "vitrine/terminal/internal/key_map.hpp"

namespace vitrine {
namespace {

// dwControlKeyState's bits (wincon.h).
constexpr uint32_t kRightAlt = 0x01, kLeftAlt = 0x02, kRightCtrl = 0x04, kLeftCtrl = 0x08, kShift = 0x10;

// Typing more than the PC's 15-key buffer at once only loses keys.
constexpr int kMostRepeats = 15;

// One row serves both directions: add() goes from virtual_key to bytes, console_key_sequences()
// from bytes to key.
struct KeySequence {
  uint16_t virtual_key;  // VK_* (winuser.h)
  const char* bytes;
  int key;  // curses key code
};

// add() takes the first row that matches, so a virtual key should stand here once. Modifiers are
// not looked at: Ctrl-Left sends the same bytes as Left.
constexpr KeySequence kSequences[] = {
    {0x26, "\x1b[A", curses_key::kUp},        {0x28, "\x1b[B", curses_key::kDown},
    {0x27, "\x1b[C", curses_key::kRight},     {0x25, "\x1b[D", curses_key::kLeft},
    {0x24, "\x1b[H", curses_key::kHome},      {0x23, "\x1b[F", curses_key::kEnd},
    {0x2D, "\x1b[2~", curses_key::kInsert},   {0x2E, "\x1b[3~", curses_key::kDelete},
    {0x21, "\x1b[5~", curses_key::kPageUp},   {0x22, "\x1b[6~", curses_key::kPageDown},
    {0x0C, "\x1b[E", curses_key::kKeypadCentre},  // VK_CLEAR: the keypad's 5 without Num Lock
    {0x70, "\x1bOP", curses_key::kF0 + 1},    {0x71, "\x1bOQ", curses_key::kF0 + 2},
    {0x72, "\x1bOR", curses_key::kF0 + 3},    {0x73, "\x1bOS", curses_key::kF0 + 4},
    {0x74, "\x1b[15~", curses_key::kF0 + 5},  {0x75, "\x1b[17~", curses_key::kF0 + 6},
    {0x76, "\x1b[18~", curses_key::kF0 + 7},  {0x77, "\x1b[19~", curses_key::kF0 + 8},
    {0x78, "\x1b[20~", curses_key::kF0 + 9},  {0x79, "\x1b[21~", curses_key::kF0 + 10},
    {0x7A, "\x1b[23~", curses_key::kF0 + 11}, {0x7B, "\x1b[24~", curses_key::kF0 + 12},
};
constexpr std::string_view kBackTab = "\x1b[Z";

// Keys that give a control character, when the console gives them as the
// virtual key alone (wine gives Esc so).
struct ControlKey {
  uint16_t virtual_key;
  char byte;
};
// Used just for events whose character is 0; a Backspace that comes with its own character is sent
// as that character, not as 0x7F.
constexpr ControlKey kControlKeys[] = {{0x1B, '\x1b'}, {0x0D, '\r'}, {0x09, '\t'}, {0x08, '\x7f'}};

// The first byte's high bits tell the length, and each further byte carries six bits: U+00E9
// becomes C3 A9. Surrogate halves must be joined by the caller, or they would be encoded as
// invalid UTF-8.
void put_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// The order of the cases matters: surrogate halves are no characters by themselves, and Shift-Tab
// must be caught before the general case, which would send a plain tab. The virtual key decides
// last, when there is no character.
void ConsoleKeyBytes::add(const ConsoleKey& key, std::string& out) {
  // A release leaves high_surrogate_ as it is, so one that comes between the two halves of a pair
  // does not break it.
  if (!key.down) return;
  std::string once;
  const char16_t ch = key.ch;
  if (ch >= 0xD800 && ch <= 0xDBFF) {
    high_surrogate_ = ch;  // its pair's other half is the next event
    return;
  }
  if (ch >= 0xDC00 && ch <= 0xDFFF) {
    if (high_surrogate_ == 0) return;  // half a pair: no character
    // Ten bits come from each half: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
    put_utf8(0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (ch - 0xDC00), once);
  } else if ((ch == u'\t' || (ch == 0 && key.virtual_key == 0x09)) && (key.modifiers & kShift)) {
    once = kBackTab;
  } else if (ch != 0) {
    const bool alt = (key.modifiers & (kLeftAlt | kRightAlt)) != 0;
    const bool ctrl = (key.modifiers & (kLeftCtrl | kRightCtrl)) != 0;
    if (alt && !ctrl) once += '\x1b';  // AltGr is Ctrl and Alt together: its characters are plain
    put_utf8(ch, once);
  } else if (const auto control = std::find_if(std::begin(kControlKeys), std::end(kControlKeys),
                                              [&](const ControlKey& c) { return c.virtual_key == key.virtual_key; });
             control != std::end(kControlKeys)) {
    once = control->byte;
  } else {
    const auto known = std::find_if(std::begin(kSequences), std::end(kSequences),
                                    [&](const KeySequence& s) { return s.virtual_key == key.virtual_key; });
    // A key in neither table, such as Shift alone, leaves once empty: out does not grow, and the
    // session sees nothing typed.
    if (known != std::end(kSequences)) once = known->bytes;
  }
  // Another key pressed after a first half drops it, so that a stray second half later cannot be
  // joined to it.
  high_surrogate_ = 0;
  // The clamp sends a repeat of 0 once and one of 40 fifteen times.
  for (int i = 0; i < std::clamp(key.repeat, 1, kMostRepeats); ++i) out += once;
}

std::vector<std::pair<std::string, int>> console_key_sequences() {
  std::vector<std::pair<std::string, int>> sequences;
  for (const KeySequence& s : kSequences) sequences.emplace_back(s.bytes, s.key);
  // The cursor keys' other form, from a console in application mode.
  for (const auto& [final, key] :
       {std::pair{'A', curses_key::kUp}, std::pair{'B', curses_key::kDown}, std::pair{'C', curses_key::kRight},
        std::pair{'D', curses_key::kLeft}, std::pair{'H', curses_key::kHome}, std::pair{'F', curses_key::kEnd}}) {
    // These final letters do not clash with F1 to F4, which have P to S after the same two bytes.
    sequences.emplace_back(std::string("\x1bO") + final, key);
  }
  // Not a row of kSequences, because its virtual key is plain Tab's and only Shift tells them
  // apart.
  sequences.emplace_back(kBackTab, curses_key::kBackTab);
  return sequences;
}

}  // namespace vitrine
