/*
 * Makes arbitrary bytes printable on one line by walking the text one character at a time.
 * append_one copies a printable character or escapes a single byte and returns how many bytes it
 * used, which is how both public functions advance.
 */
#include "vitrine/display/message_text.hpp"

#include <cstdint>

namespace vitrine {
namespace {

void escape(std::string& out, uint8_t byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0.
size_t utf8_length(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = b(0);
  size_t n = 0;
  uint32_t cp = 0;
  // C0h and C1h could only start overlong two-byte forms, so they are refused here and the
  // overlong test below covers just the longer ones.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b(i) & 0x3F);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  const bool c1 = cp >= 0x80 && cp <= 0x9F;  // controls to a terminal too
  // With 0 the caller escapes only the lead byte and tries again at the next one: C2 9B, a C1
  // control, comes out as \xc2\x9b.
  if (overlong || surrogate || c1 || cp > 0x10FFFF) return 0;
  return n;
}

// Appends the character at the start of `s`, escaped if need be; returns
// the bytes it took.
size_t append_one(std::string& out, std::string_view s) {
  // `s` must not be empty; both callers check before each call.
  const uint8_t lead = static_cast<uint8_t>(s[0]);
  if (lead >= 0x20 && lead < 0x7F) {
    out += s[0];
    return 1;
  }
  if (const size_t n = lead >= 0x80 ? utf8_length(s) : 0) {
    out.append(s.substr(0, n));
    return n;
  }
  escape(out, lead);
  return 1;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) i += append_one(out, text.substr(i));
  return out;
}

std::string quoted_input(std::string_view text, size_t limit, bool cut) {
  std::string out = "'";
  size_t i = 0;
  // The limit counts input characters, so a four-byte sequence or an escape counts as one and is
  // never cut in half.
  for (size_t shown = 0; i < text.size() && shown < limit; ++shown) i += append_one(out, text.substr(i));
  out += '\'';
  if (cut || i < text.size()) out += "...";
  return out;
}

}  // namespace vitrine
