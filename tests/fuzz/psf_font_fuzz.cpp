// The PSF font parser on any bytes: a font, or FontError; and a font
// parsed answers for every character.

#include <cstddef>
#include <cstdint>
#include <span>

#include "vitrine/font/psf_font.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const vitrine::font::PsfFont font = vitrine::font::PsfFont::parse(std::span(data, size));
    for (char32_t ch : {U'A', U'\u2500', U'\u263A', U'\0', U'\U0010FFFF'}) {
      // Each glyph's rows lie inside the font.
      if (const auto rows = font.glyph(ch)) {
        volatile uint8_t sum = 0;
        for (const uint8_t b : *rows) sum = sum + b;
      }
    }
  } catch (const vitrine::font::FontError&) {
  }
  return 0;
}
