// Console font files: reading them (gzip or not) and finding the system's.
#include <zlib.h>

#include <array>
#include <cstddef>
#include <string>

#include "vitrine/display/message_text.hpp"
#include "vitrine/headless/output_file.hpp"

#include "vitrine/record/font_file.hpp"

namespace vitrine::record {

// Reads the whole file and parses it. gzread() passes data that is not gzipped through unchanged,
// so one path serves both kinds. Failures to open, read or parse end as a FontError naming the
// file.
PsfFont load_font(const std::filesystem::path& file) {
  const std::string name = quoted_input(file.string(), headless::kPathLimit);
#ifdef _WIN32
  // zlib's wide-character open: a Windows path is wide characters.
  gzFile in = gzopen_w(file.c_str(), "rb");
#else
  gzFile in = gzopen(file.c_str(), "rb");
#endif
  if (!in) throw FontError("cannot read font " + name);
  // One byte past the bound tells a file too large without reading it all.
  std::vector<uint8_t> bytes(kLargestFont + 1);
  size_t held = 0;
  // The loop stops at the end of the data (0), on an error (negative) or with the buffer full;
  // `got` tells an error apart afterwards.
  int got = 0;
  while (held < bytes.size() &&
         (got = gzread(in, bytes.data() + held, static_cast<unsigned>(bytes.size() - held))) > 0) {
    held += static_cast<size_t>(got);
  }
  // Closed before the checks below, so that their throws do not leave the handle open.
  gzclose(in);
  if (got < 0) throw FontError("cannot read font " + name);
  if (held > kLargestFont) throw FontError("font " + name + " is larger than 1 MiB: not a console font");
  bytes.resize(held);
  try {
    return PsfFont::parse(bytes);
  } catch (const FontError& e) {
    throw FontError(name + " is " + e.what());
  }
}

std::span<const std::filesystem::path> console_font_paths(int lines) {
  static const std::array<std::array<std::filesystem::path, 2>, 3> kPaths{{
      {"/usr/share/consolefonts/FullGreek-VGA8.psf.gz", "/usr/share/consolefonts/Uni2-VGA8.psf.gz"},
      {"/usr/share/consolefonts/FullGreek-VGA14.psf.gz", "/usr/share/consolefonts/Uni2-VGA14.psf.gz"},
      {"/usr/share/consolefonts/FullGreek-VGA16.psf.gz", "/usr/share/consolefonts/Uni2-VGA16.psf.gz"},
  }};
  // Any height other than 8 or 14 gets the 16-line fonts. The table is static, so the returned
  // span stays valid.
  return kPaths[lines == 8 ? 0 : lines == 14 ? 1 : 2];
}

// Given fonts win outright and are not looked for here; load_font() reports one that cannot be
// opened. Otherwise the candidates that exist are kept in their order. Finding none throws, so the
// result is never empty.
std::vector<std::filesystem::path> find_console_fonts(std::span<const std::filesystem::path> given,
                                                      std::span<const std::filesystem::path> candidates) {
  if (!given.empty()) return {given.begin(), given.end()};
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const std::filesystem::path& p : candidates) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing, and
    // the search goes on.
    if (std::filesystem::is_regular_file(p, ec)) found.push_back(p);
  }
  if (found.empty()) {
    const std::string where = candidates.empty() ? std::string("the usual places") : candidates.front().string();
    throw FontError("no console font found at " + where +
                    " (install Debian's console-setup-linux or give --font FILE)");
  }
  return found;
}

// Keeps the order of the paths; one file that fails to load fails the whole call.
std::vector<PsfFont> load_console_fonts(int lines, std::span<const std::filesystem::path> given) {
  std::vector<PsfFont> fonts;
  for (const std::filesystem::path& f : find_console_fonts(given, console_font_paths(lines))) {
    fonts.push_back(load_font(f));
  }
  return fonts;
}

}  // namespace vitrine::record
