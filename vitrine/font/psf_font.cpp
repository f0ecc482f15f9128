/*
 * Turns the bytes of a PSF console font into a block of bitmaps and a map from characters to glyph
 * numbers. parse() reads either header version into one Layout, checks its sizes against the data,
 * copies the bitmaps, then walks the Unicode table that follows them. glyph() looks a character up
 * in that map and returns a view into the font's own copy, so the input bytes may go once parse()
 * returns. Unusable input throws FontError.
 */
#include "vitrine/font/psf_font.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace vitrine::font {
namespace {

constexpr std::array<uint8_t, 2> kPsf1Magic{0x36, 0x04};
constexpr std::array<uint8_t, 4> kPsf2Magic{0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t kPsf1Has512 = 0x01;
constexpr uint8_t kPsf1HasTable = 0x02;
constexpr uint8_t kPsf1HasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;

[[noreturn]] void bad_font(const std::string& why) { throw FontError("not a usable console font: " + why); }

// The caller makes sure that b holds four bytes from `at`. Each byte is widened before its shift,
// so the top one cannot land in an int's sign bit; 00 02 00 00 gives 512.
uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

struct Layout {
  uint32_t glyphs = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t glyph_bytes = 0;
  size_t bitmaps_at = 0;
  bool has_table = false;
  bool utf8_table = false;
};

// Reads the header only: sizes and offsets are still the file's raw values, which parse() must
// check before using them.
Layout layout_of(std::span<const uint8_t> b) {
  Layout l;
  if (b.size() >= 4 && b[0] == kPsf1Magic[0] && b[1] == kPsf1Magic[1]) {
    const uint8_t mode = b[2];
    // A mode of 0x03 means 512 glyphs with a table; 0x02 means 256 with one.
    l.glyphs = (mode & kPsf1Has512) ? 512 : 256;
    l.width = 8;
    l.height = b[3];
    l.glyph_bytes = b[3];
    l.bitmaps_at = 4;
    l.has_table = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
    return l;
  }
  if (b.size() >= 32 && std::equal(kPsf2Magic.begin(), kPsf2Magic.end(), b.begin())) {
    l.bitmaps_at = le32(b, 8);
    l.has_table = (le32(b, 12) & kPsf2HasTable) != 0;
    l.glyphs = le32(b, 16);
    l.glyph_bytes = le32(b, 20);
    l.height = le32(b, 24);
    l.width = le32(b, 28);
    l.utf8_table = true;
    // A smaller offset would place the bitmaps inside the header fields just read.
    if (l.bitmaps_at < 32) bad_font("header too short");
    return l;
  }
  bad_font("no PSF header");
}

// One UTF-8 character from b[at...]; false when malformed.
bool next_utf8(std::span<const uint8_t> b, size_t& at, char32_t& ch) {
  const uint8_t lead = b[at];
  int more = 0;
  if (lead < 0x80) {
    ch = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    ch = lead & 0x1F, more = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    ch = lead & 0x0F, more = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    ch = lead & 0x07, more = 3;
  } else {
    return false;
  }
  ++at;
  for (; more > 0; --more, ++at) {
    if (at >= b.size() || (b[at] & 0xC0) != 0x80) return false;
    // C3 A9 leaves 3 from the lead byte, then 3 << 6 | 0x29 = 0xE9.
    ch = ch << 6 | (b[at] & 0x3F);
  }
  return true;
}

}  // namespace

PsfFont PsfFont::parse(std::span<const uint8_t> b) {
  const Layout l = layout_of(b);
  if (l.glyphs == 0 || l.width == 0 || l.height == 0 || l.width > 64 || l.height > 64) bad_font("odd glyph size");
  // Rows are padded to whole bytes: a 12x24 glyph takes 2 * 24 = 48. The limit of 64 above keeps
  // this product small.
  if (l.glyph_bytes != (l.width + 7) / 8 * l.height) bad_font("glyph size does not match its bytes");
  const size_t bitmap_bytes = size_t{l.glyphs} * l.glyph_bytes;
  // The first test must come first, or the subtraction would wrap around.
  if (l.bitmaps_at > b.size() || b.size() - l.bitmaps_at < bitmap_bytes) bad_font("file too short");
  if (!l.has_table) bad_font("no Unicode table");

  PsfFont font;
  font.width_ = static_cast<int>(l.width);
  font.height_ = static_cast<int>(l.height);
  font.bitmaps_.assign(b.begin() + static_cast<ptrdiff_t>(l.bitmaps_at),
                       b.begin() + static_cast<ptrdiff_t>(l.bitmaps_at + bitmap_bytes));

  // Each glyph's entry lists the characters it draws, ends with a
  // terminator, and may hold sequences (after a separator), which are
  // combinations and are skipped.
  size_t at = l.bitmaps_at + bitmap_bytes;
  for (uint32_t g = 0; g < l.glyphs && at < b.size(); ++g) {
    bool in_sequences = false;
    while (true) {
      if (at >= b.size()) bad_font("Unicode table cut short");
      char32_t ch = 0;
      if (l.utf8_table) {
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          in_sequences = true, ++at;
          continue;
        }
        if (!next_utf8(b, at, ch)) bad_font("bad UTF-8 in the Unicode table");
      } else {
        if (at + 1 >= b.size()) bad_font("Unicode table cut short");
        ch = char32_t{b[at]} | char32_t{b[at + 1]} << 8;
        at += 2;
        if (ch == 0xFFFF) break;
        if (ch == 0xFFFE) {
          in_sequences = true;
          continue;
        }
      }
      // A character listed for several glyphs keeps the first one.
      if (!in_sequences) font.index_.try_emplace(ch, g);
    }
  }
  return font;
}

std::optional<std::span<const uint8_t>> PsfFont::glyph(char32_t ch) const {
  const auto it = index_.find(ch);
  if (it == index_.end()) return std::nullopt;
  return std::span<const uint8_t>(bitmaps_).subspan(it->second * glyph_bytes(), glyph_bytes());
}

}  // namespace vitrine::font
