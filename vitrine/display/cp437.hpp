#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vitrine {

// How the PC's character codes are drawn: as the PC's own glyphs in
// Unicode, or, where those would not fit one cell (a terminal that draws
// box drawing two cells wide, a locale that is not UTF-8), in plain ASCII.
enum class GlyphSet { kUnicode, kAscii };

// The glyph of a code page 437 code. Every result is one printable,
// one-cell character: never a control code. 0, 32 and 255 are blanks.
char32_t cp437_glyph(uint8_t code, GlyphSet set = GlyphSet::kUnicode);

// The code whose Unicode glyph is `ch`, for characters typed on the
// terminal; nothing for characters the PC cannot show.
std::optional<uint8_t> cp437_code(char32_t ch);

// Appends `ch` encoded as UTF-8.
void append_utf8(std::string& out, char32_t ch);

}  // namespace vitrine
