// Reading a font file, compressed or not: apart from the parser, so that
// drawing needs no zlib.
#include <zlib.h>

#include <array>
#include <string>
#include <vector>

#include "tools/recording/psf_font.hpp"

namespace vitrine::headless {

PsfFont PsfFont::load(const std::filesystem::path& file) {
  const std::string name = file.string();
  gzFile in = gzopen(name.c_str(), "rb");
  if (!in) throw FontError("cannot read font '" + name + "'");
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 16384> chunk;
  int got = 0;
  while ((got = gzread(in, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  gzclose(in);
  if (got < 0) throw FontError("cannot read font '" + name + "'");
  try {
    return parse(bytes);
  } catch (const FontError& e) {
    throw FontError("'" + name + "' is " + e.what());
  }
}

}  // namespace vitrine::headless
