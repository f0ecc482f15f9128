// Build tool of the page (run under node): the 256 glyphs the PNG pictures
// draw from a list of console fonts, written as one small PSF2 font whose
// Unicode table gives each its code's character, so that the page bakes
// in a few kilobytes instead of whole fonts and draws exactly the same.
// Usage: vitrine-glyph-atlas OUT.psf FONT.psf... (uncompressed fonts, in
// the order their glyphs are preferred).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "vitrine/display/cp437.hpp"
#include "vitrine/font/psf_font.hpp"
#include "vitrine/picture/screen_picture.hpp"

namespace {

using vitrine::font::PsfFont;

std::vector<uint8_t> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: vitrine-glyph-atlas OUT.psf FONT.psf...\n", stderr);
    return 2;
  }
  try {
    std::vector<PsfFont> fonts;
    for (int i = 2; i < argc; ++i) fonts.push_back(PsfFont::parse(read_file(argv[i])));
    const int lines = fonts.front().height();
    vitrine::picture::require_cell_fonts(fonts, lines);
    const auto glyphs = vitrine::picture::glyph_table(fonts);

    std::vector<uint8_t> out = {0x72, 0xB5, 0x4A, 0x86};  // PSF2
    put_u32(out, 0);                                      // version
    put_u32(out, 32);                                     // header size
    put_u32(out, 1);                                      // a Unicode table follows
    put_u32(out, 256);                                    // glyphs
    put_u32(out, static_cast<uint32_t>(lines));           // bytes a glyph
    put_u32(out, static_cast<uint32_t>(lines));           // height
    put_u32(out, 8);                                      // width
    for (const auto& rows : glyphs) out.insert(out.end(), rows.begin(), rows.begin() + lines);
    // A character two codes share (the blanks) is listed once, at the
    // first: their glyphs must be the same.
    std::map<char32_t, int> first;
    for (int code = 0; code < 256; ++code) {
      const char32_t ch = vitrine::cp437_glyph(static_cast<uint8_t>(code));
      const auto [at, fresh] = first.emplace(ch, code);
      if (fresh) {
        std::string utf8;
        vitrine::append_utf8(utf8, ch);
        out.insert(out.end(), utf8.begin(), utf8.end());
      } else if (!std::equal(glyphs[static_cast<size_t>(code)].begin(),
                             glyphs[static_cast<size_t>(code)].begin() + lines,
                             glyphs[static_cast<size_t>(at->second)].begin())) {
        throw std::runtime_error("codes " + std::to_string(at->second) + " and " + std::to_string(code) +
                                 " share a character but not a glyph");
      }
      out.push_back(0xFF);
    }
    // The atlas must draw every code as the fonts do.
    const std::vector<PsfFont> atlas{PsfFont::parse(out)};
    const auto redrawn = vitrine::picture::glyph_table(atlas);
    for (int code = 0; code < 256; ++code) {
      const auto& a = redrawn[static_cast<size_t>(code)];
      const auto& b = glyphs[static_cast<size_t>(code)];
      if (!std::equal(a.begin(), a.begin() + lines, b.begin())) {
        throw std::runtime_error("the atlas draws code " + std::to_string(code) + " differently");
      }
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vitrine-glyph-atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}
