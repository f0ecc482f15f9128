#include "vitrine/terminal/internal/key_map.hpp"

#include "vitrine/display/cp437.hpp"

namespace vitrine {
namespace {

constexpr int kEsc = 27;

std::optional<Key> key_for_code(int code) {
  namespace k = curses_key;
  if (code > k::kF0 && code <= k::kF0 + 10) return Key::extended(static_cast<uint8_t>(59 + code - k::kF0 - 1));
  if (code == k::kF0 + 11) return Key::extended(133);
  if (code == k::kF0 + 12) return Key::extended(134);
  switch (code) {
    case k::kUp:
      return Key::extended(72);
    case k::kDown:
      return Key::extended(80);
    case k::kLeft:
      return Key::extended(75);
    case k::kRight:
      return Key::extended(77);
    case k::kHome:
    case k::kKeypadUpperLeft:
      return Key::extended(71);
    case k::kEnd:
    case k::kKeypadLowerLeft:
      return Key::extended(79);
    case k::kPageUp:
    case k::kKeypadUpperRight:
      return Key::extended(73);
    case k::kPageDown:
    case k::kKeypadLowerRight:
      return Key::extended(81);
    case k::kKeypadCentre:
      return Key::extended(76);
    case k::kInsert:
      return Key::extended(82);
    case k::kDelete:
      return Key::extended(83);
    case k::kBackTab:
      return Key::extended(15);
    case k::kEnter:
      return Key::ordinary(13, 28);
    case k::kBackspace:
      return Key::ordinary(8, 14);
    default:
      return std::nullopt;
  }
}

std::optional<Key> key_for_char(char32_t ch) {
  switch (ch) {
    case U'\r':
    case U'\n':
      return Key::ordinary(13, 28);
    case kEsc:
      return Key::ordinary(27, 1);
    case U'\t':
      return Key::ordinary(9, 15);
    case U'\b':
    case 0x7F:  // what most terminals send for Backspace
      return Key::ordinary(8, 14);
    case U' ':
      return Key::ordinary(32, 57);
    case 0:  // Ctrl-@, as Ctrl-2 gives on the PC
      return Key::extended(3);
    default:
      break;
  }
  if (ch < 32) return Key::ordinary(static_cast<uint8_t>(ch));  // Ctrl-letters
  const std::optional<uint8_t> code = cp437_code(ch);
  // The pictures of the control codes (a pasted ♪ is code 13's) are text,
  // never Enter, Esc or another control key: they give nothing.
  if (!code || *code < 32 || *code == 127) return std::nullopt;
  return Key::ordinary(*code);
}

}  // namespace

std::optional<Key> pc_key(TerminalInput input) {
  return input.is_key_code ? key_for_code(input.value) : key_for_char(static_cast<char32_t>(input.value));
}

std::vector<Key> pc_keys(std::span<const TerminalInput> batch) {
  std::vector<Key> keys;
  for (size_t i = 0; i < batch.size(); ++i) {
    const TerminalInput& in = batch[i];
    const bool esc = !in.is_key_code && in.value == kEsc;
    const bool followed = i + 1 < batch.size() && (batch[i + 1].is_key_code || batch[i + 1].value != kEsc);
    if (esc && followed) continue;
    if (const std::optional<Key> key = pc_key(in)) keys.push_back(*key);
  }
  return keys;
}

}  // namespace vitrine
