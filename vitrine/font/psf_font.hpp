#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace vitrine::font {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A Linux console bitmap font (PSF version 1 or 2) with its Unicode table,
// through which its glyphs are found.
class PsfFont {
 public:
  // The bytes of a font file, uncompressed (font::load_font reads one
  // from disk). Throws FontError.
  static PsfFont parse(std::span<const uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  int glyph_count() const { return static_cast<int>(bitmaps_.size() / glyph_bytes()); }

  // The rows of the glyph for `ch`, top first, each `row_bytes()` bytes
  // with the leftmost pixel in the high bit; nothing when the font has none.
  std::optional<std::span<const uint8_t>> glyph(char32_t ch) const;
  int row_bytes() const { return (width_ + 7) / 8; }

 private:
  size_t glyph_bytes() const { return static_cast<size_t>(row_bytes() * height_); }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bitmaps_;
  std::unordered_map<char32_t, uint32_t> index_;  // code point -> glyph
};

}  // namespace vitrine::font
