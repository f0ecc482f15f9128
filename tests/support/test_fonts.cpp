/*
 * Builds console fonts in memory from a short list of test glyphs and loads real ones where the
 * machine has them. Both byte builders write a header, then 256 bitmaps, then 256 table entries in
 * the same order, since position alone ties an entry to its bitmap. The fallbacks pass those bytes
 * through the ordinary font parser.
 */
#include "tests/support/test_fonts.hpp"

#include <system_error>

#include "vitrine/display/cp437.hpp"
#include "vitrine/font/font_file.hpp"

namespace vitrine::recording_test {
namespace {

void u16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// Least significant byte first, as in u16: 32 becomes 20 00 00 00 in hex.
void u32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void utf8(std::vector<uint8_t>& b, char32_t ch) {
  std::string s;
  append_utf8(s, ch);
  b.insert(b.end(), s.begin(), s.end());
}

}  // namespace

std::vector<uint8_t> psf1_bytes(const std::vector<TestGlyph>& glyphs) {
  std::vector<uint8_t> b{0x36, 0x04, 0x02, 16};
  for (size_t g = 0; g < 256; ++g) {
    for (int y = 0; y < 16; ++y) b.push_back(g < glyphs.size() ? glyphs[g].rows[static_cast<size_t>(y)] : 0);
  }
  for (size_t g = 0; g < 256; ++g) {
    if (g < glyphs.size()) {
      // Only the low 16 bits are kept, so a test character must lie below U+10000; U+2588 is
      // written as 88 25.
      for (const char32_t ch : glyphs[g].chars) u16(b, ch);
      for (const auto& seq : glyphs[g].sequences) {
        u16(b, 0xFFFE);
        for (const char32_t ch : seq) u16(b, ch);
      }
    }
    u16(b, 0xFFFF);
  }
  return b;
}

std::vector<uint8_t> psf2_bytes(const std::vector<TestGlyph>& glyphs, int width, int height) {
  // Bits round up to whole bytes: width 8 takes one byte a row, width 9 takes two.
  const auto row_bytes = static_cast<uint32_t>((width + 7) / 8);
  std::vector<uint8_t> b{0x72, 0xB5, 0x4A, 0x86};
  u32(b, 0);    // version
  u32(b, 32);   // header size
  u32(b, 1);    // flags: a Unicode table
  u32(b, 256);  // glyphs
  u32(b, row_bytes * static_cast<uint32_t>(height));
  u32(b, static_cast<uint32_t>(height));
  u32(b, static_cast<uint32_t>(width));
  for (size_t g = 0; g < 256; ++g) {
    for (int y = 0; y < height; ++y) {
      for (uint32_t k = 0; k < row_bytes; ++k) {
        // The y < 16 test also keeps the index inside the 16 rows a TestGlyph holds when the font
        // is taller.
        const bool drawn = g < glyphs.size() && y < 16 && k == 0;
        b.push_back(drawn ? glyphs[g].rows[static_cast<size_t>(y)] : 0);
      }
    }
  }
  for (size_t g = 0; g < 256; ++g) {
    if (g < glyphs.size()) {
      for (const char32_t ch : glyphs[g].chars) utf8(b, ch);
      for (const auto& seq : glyphs[g].sequences) {
        // Neither 0xFE nor 0xFF occurs in UTF-8, so both can mark boundaries between characters.
        b.push_back(0xFE);
        for (const char32_t ch : seq) utf8(b, ch);
      }
    }
    b.push_back(0xFF);
  }
  return b;
}

std::vector<TestGlyph> marker_glyphs() {
  TestGlyph blank{{U' '}, {}, {}};
  TestGlyph block{{U'\u2588'}, {}, {}};
  block.rows.fill(0xFF);
  TestGlyph a{{U'A'}, {}, {}};
  a.rows[0] = 0x80;
  TestGlyph question{{U'?'}, {}, {}};
  question.rows.fill(0x80);
  return {blank, block, a, question};
}

std::vector<font::PsfFont> marker_fonts() { return {font::PsfFont::parse(psf1_bytes(marker_glyphs()))}; }

std::vector<font::PsfFont> system_fonts() {
  std::vector<font::PsfFont> fonts;
  try {
    for (const auto& path : font::find_console_fonts({})) fonts.push_back(font::load_font(path));
  } catch (const font::FontError&) {
    // Fonts loaded before the failure are dropped too, so a caller gets the full list or an empty
    // one.
    fonts.clear();
  }
  return fonts;
}

std::vector<font::PsfFont> cell_fonts(int lines) {
  try {
    std::vector<font::PsfFont> fonts;
    for (const auto& path : font::find_console_fonts({}, font::console_font_paths(lines))) {
      fonts.push_back(font::load_font(path));
    }
    return fonts;
  } catch (const font::FontError&) {
    // With 14 lines the glyphs lose their last two rows; past 16 the extra rows are blank.
    return {font::PsfFont::parse(psf2_bytes(marker_glyphs(), 8, lines))};
  }
}

}  // namespace vitrine::recording_test
