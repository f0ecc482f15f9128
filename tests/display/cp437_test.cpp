/*
 * Checks the code page 437 tables in both directions, and the UTF-8 encoder. cp437_glyph turns a
 * code into a character of the Unicode or the ASCII set, and cp437_code turns a Unicode character
 * back into its code, or into nullopt. Some tests take sample codes, others walk the whole range
 * of 256.
 */
#include "vitrine/display/cp437.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace vitrine {
namespace {

struct GlyphCase {
  int code;
  char32_t unicode;
  char ascii;
};

TEST(Cp437Glyphs, KnownCodesInBothSets) {
  const GlyphCase cases[] = {
      {0, U' ', ' '},   {1, U'☺', '@'},   {3, U'♥', '*'},   {13, U'♪', 'd'},  {27, U'←', '<'},  {31, U'▼', 'v'},
      {32, U' ', ' '},  {65, U'A', 'A'},  {126, U'~', '~'}, {127, U'⌂', '^'}, {128, U'Ç', 'C'}, {130, U'é', 'e'},
      {156, U'£', 'L'}, {176, U'░', ':'}, {178, U'▓', '#'}, {179, U'│', '|'}, {186, U'║', '|'}, {187, U'╗', '+'},
      {196, U'─', '-'}, {201, U'╔', '+'}, {205, U'═', '='}, {206, U'╬', '+'}, {217, U'┘', '+'}, {218, U'┌', '+'},
      {219, U'█', '#'}, {224, U'α', 'a'}, {227, U'π', 'p'}, {230, U'µ', 'u'}, {253, U'²', '2'}, {254, U'■', '#'},
      {255, U' ', ' '},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    const auto code = static_cast<uint8_t>(c.code);
    EXPECT_EQ(cp437_glyph(code, GlyphSet::kUnicode), c.unicode);
    EXPECT_EQ(cp437_glyph(code, GlyphSet::kAscii), static_cast<char32_t>(c.ascii));
  }
}

// Windows has no wcwidth: there the glyphs are checked as printable only.
TEST(Cp437Glyphs, EveryGlyphIsOnePrintableCell) {
#ifndef _WIN32
  // wcwidth goes by the LC_CTYPE locale, so a UTF-8 one must be set before the loop; without it
  // the test stops here.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
#endif
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const char32_t u = cp437_glyph(static_cast<uint8_t>(code), GlyphSet::kUnicode);
    EXPECT_GE(u, U' ');
    EXPECT_FALSE(u >= 0x7F && u < 0xA0) << "a control code";
#ifndef _WIN32
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1);
#endif
    const char32_t a = cp437_glyph(static_cast<uint8_t>(code), GlyphSet::kAscii);
    EXPECT_TRUE(a >= U' ' && a < 0x7F);
  }
  // The locale belongs to the whole process, so it is put back for the tests that run later.
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437Glyphs, OnlyTheBlanksShareAGlyph) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    // The blanks may look alike; for the rest, insert gives false in second as soon as a glyph
    // comes up again.
    if (code == 0 || code == 32 || code == 255) continue;
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_TRUE(seen.insert(cp437_glyph(static_cast<uint8_t>(code))).second);
  }
}

TEST(Cp437Codes, TypedCharactersMapBackToTheirCodes) {
  for (int code = 1; code < 255; ++code) {
    if (code == 32) continue;
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(cp437_code(cp437_glyph(static_cast<uint8_t>(code))), code);
  }
  // Code 0 is drawn as a space too, but a typed space must give 32.
  EXPECT_EQ(cp437_code(U' '), 32);
  EXPECT_EQ(cp437_code(U'\u00A0'), 255);
  EXPECT_EQ(cp437_code(U'€'), std::nullopt);
  // A control character must not pass for the code of the same number, 0x85.
  EXPECT_EQ(cp437_code(U'\u0085'), std::nullopt);
}

TEST(Utf8, EncodesEachLength) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'A', "A"},
      {U'é', "\xC3\xA9"},
      {U'─', "\xE2\x94\x80"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
  };
  for (const auto& [ch, bytes] : cases) {
    SCOPED_TRACE(bytes);
    // Starts non-empty to show that the bytes are appended. U+00E9, for instance, splits into
    // 00011 and 101001, giving C3 A9.
    std::string out = "x";
    append_utf8(out, ch);
    EXPECT_EQ(out, "x" + bytes);
  }
}

}  // namespace
}  // namespace vitrine
