/*
 * Maps the PC's one-byte character codes to Unicode or ASCII and back by position in fixed tables.
 * cp437_glyph indexes the tables with the code; cp437_code searches the two Unicode tables for the
 * character and turns the position it finds back into a code. append_utf8 depends on neither and
 * encodes a single character into the caller's string.
 */
#include "vitrine/display/cp437.hpp"

#include <string_view>

namespace vitrine {
namespace {

// Codes 0-31: the PC shows pictures where other character sets have
// control codes.
constexpr std::u32string_view kLow = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

// Codes 128-255; 255 is a blank.
constexpr std::u32string_view kHigh =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

// The same in ASCII, as near as it goes.
constexpr std::string_view kLowAscii = " @@****.#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"
    ":%#|++++++|+++++++++-++++++++=+++++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";

// The lookups index without a range check, so a character lost from a table has to stop the build.
static_assert(kLow.size() == 32 && kHigh.size() == 128);
static_assert(kLowAscii.size() == 32 && kHighAscii.size() == 128);

constexpr char32_t kHouse = U'⌂';  // 127

}  // namespace

char32_t cp437_glyph(uint8_t code, GlyphSet set) {
  const bool ascii = set == GlyphSet::kAscii;
  if (code < 32) return ascii ? static_cast<char32_t>(kLowAscii[code]) : kLow[code];
  if (code < 127) return code;
  if (code == 127) return ascii ? U'^' : kHouse;
  // Code C4h is 196, so index 68: ─ in Unicode, - in ASCII.
  return ascii ? static_cast<char32_t>(kHighAscii[code - 128]) : kHigh[code - 128];
}

std::optional<uint8_t> cp437_code(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<uint8_t>(ch);
  if (ch == kHouse) return 127;
  if (ch == U'\u00A0') return 255;
  if (const size_t i = kLow.find(ch); i != kLow.npos && i > 0) return static_cast<uint8_t>(i);
  // Index 127 is the blank of code 255, which is reached through U+00A0 above instead.
  if (const size_t i = kHigh.find(ch); i != kHigh.npos && i < 127) return static_cast<uint8_t>(128 + i);
  return std::nullopt;
}

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2500 becomes E2 94 80.
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ch >> 18);
    out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace vitrine
