#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace vitrine::headless {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A Linux console bitmap font (PSF version 1 or 2) with its Unicode table,
// through which its glyphs are found.
class PsfFont {
 public:
  // The bytes of a font file, uncompressed. Throws FontError.
  static PsfFont parse(std::span<const uint8_t> bytes);
  // A font file, gzip-compressed or not (psf_file.cpp, with zlib). Throws
  // FontError.
  static PsfFont load(const std::filesystem::path& file);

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

// The console fonts of 8x`lines` glyphs (8, 14 or 16; any other number is
// taken as 16) used when none is given, in the order their glyphs are
// preferred: two VGA fonts of Debian's console-setup-linux, the first with
// the PC's own box drawing, symbols and blocks (where the second has
// single lines for double), the second with the Latin letters the first
// lacks.
std::span<const std::filesystem::path> console_font_paths(int lines = 16);

// `given` if not empty, else those of `candidates` that exist. Throws
// FontError, one line that says what to do, when there are none.
std::vector<std::filesystem::path> find_console_fonts(
    std::span<const std::filesystem::path> given,
    std::span<const std::filesystem::path> candidates = console_font_paths());

}  // namespace vitrine::headless
