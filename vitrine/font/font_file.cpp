// Console font files: reading them (gzip or not) and finding the system's.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

#include "vitrine/display/message_text.hpp"

#include "vitrine/font/font_file.hpp"

namespace vitrine::font {

PsfFont load_font(const std::filesystem::path& file) {
  const std::string name = quoted_input(file.string(), kPathLimit);
#ifdef _WIN32
  // zlib's wide-character open: a Windows path is wide characters.
  gzFile in = gzopen_w(file.c_str(), "rb");
#else
  // gzopen() also reads files that are not gzip and hands their bytes over unchanged, so plain and
  // compressed fonts take the same path.
  gzFile in = gzopen(file.c_str(), "rb");
#endif
  if (!in) throw FontError("cannot read font " + name);
  // One byte past the bound tells a file too large without reading it all.
  std::vector<uint8_t> bytes(kLargestFont + 1);
  size_t held = 0;
  int got = 0;
  // Ends at the file's end (0), on an error (-1) or with the buffer full. At most 1048577 bytes
  // are asked for, so the cast to unsigned loses nothing.
  while (held < bytes.size() &&
         (got = gzread(in, bytes.data() + held, static_cast<unsigned>(bytes.size() - held))) > 0) {
    held += static_cast<size_t>(got);
  }
  gzclose(in);
  // Checked after gzclose(), so that neither throw leaves the file open.
  if (got < 0) throw FontError("cannot read font " + name);
  if (held > kLargestFont) throw FontError("font " + name + " is larger than 1 MiB: not a console font");
  bytes.resize(held);
  try {
    return PsfFont::parse(bytes);
  } catch (const FontError& e) {
    // What the parser says completes the sentence begun here, so its messages have to read on
    // after "is".
    throw FontError(name + " is " + e.what());
  }
}

std::vector<std::filesystem::path> console_font_dirs(std::string_view font_path) {
  std::vector<std::filesystem::path> dirs;
  while (!font_path.empty()) {
    // For "/a::/b" the first colon is at 2, so /a is kept; the next is at 0, an empty entry, and
    // is skipped; then no colon is left, so colon is the length, /b is kept and the view ends up
    // empty.
    const size_t colon = std::min(font_path.find(':'), font_path.size());
    if (colon > 0) dirs.emplace_back(font_path.substr(0, colon));
    font_path.remove_prefix(std::min(colon + 1, font_path.size()));
  }
  for (const char* standard : {"/usr/share/consolefonts", "/usr/share/kbd/consolefonts", "/usr/lib/kbd/consolefonts"}) {
    dirs.emplace_back(standard);
  }
  return dirs;
}

std::vector<std::filesystem::path> console_font_dirs() {
  const char* font_path = std::getenv(kFontPathVariable);
  return console_font_dirs(font_path ? font_path : "");
}

std::span<const std::string_view> console_font_names(int lines) {
  // Static, since the span returned points into it.
  static constexpr std::array<std::array<std::string_view, 2>, 3> kNames{{
      {"FullGreek-VGA8.psf.gz", "Uni2-VGA8.psf.gz"},
      {"FullGreek-VGA14.psf.gz", "Uni2-VGA14.psf.gz"},
      {"FullGreek-VGA16.psf.gz", "Uni2-VGA16.psf.gz"},
  }};
  return kNames[lines == 8 ? 0 : lines == 14 ? 1 : 2];
}

std::vector<std::filesystem::path> console_font_paths(int lines, std::span<const std::filesystem::path> dirs) {
  std::vector<std::filesystem::path> paths;
  // Names outside, folders inside: the first font is listed in every folder before the second, so
  // the fonts' order of preference survives and the earliest folder wins for each name.
  for (const std::string_view name : console_font_names(lines)) {
    for (const std::filesystem::path& dir : dirs) paths.push_back(dir / name);
  }
  return paths;
}

std::vector<std::filesystem::path> console_font_paths(int lines) {
  return console_font_paths(lines, console_font_dirs());
}

std::vector<std::filesystem::path> find_console_fonts(std::span<const std::filesystem::path> given,
                                                      std::span<const std::filesystem::path> candidates) {
  // Given files are not looked for here; one that is missing fails in load_font().
  if (!given.empty()) return {given.begin(), given.end()};
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const std::filesystem::path& p : candidates) {
    const bool have_one =
        std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.filename() == p.filename(); });
    // With ec, a folder that cannot be read counts as not holding the font instead of throwing.
    if (!have_one && std::filesystem::is_regular_file(p, ec)) found.push_back(p);
  }
  if (found.empty()) {
    // Named as looked for: each file name once, each folder once.
    std::vector<std::string> names, dirs;
    for (const std::filesystem::path& p : candidates) {
      for (auto [list, part] : {std::pair{&names, p.filename().string()}, std::pair{&dirs, p.parent_path().string()}}) {
        if (std::find(list->begin(), list->end(), part) == list->end()) list->push_back(part);
      }
    }
    const auto joined = [](const std::vector<std::string>& parts) {
      std::string s;
      for (const std::string& part : parts) s += (s.empty() ? "" : ", ") + part;
      // Folder names can come from the environment and be of any length, so the list is cut before
      // it goes into the message.
      if (s.size() > 2 * kPathLimit) s = s.substr(0, 2 * kPathLimit) + "...";
      return printable(s.empty() ? std::string("nothing") : s);
    };
    throw FontError("no console font found: looked for " + joined(names) + " in " + joined(dirs) +
                    " (install Debian's console-setup-linux, name the fonts' folder in " + kFontPathVariable +
                    ", or give --font FILE)");
  }
  return found;
}

std::vector<std::filesystem::path> find_console_fonts(std::span<const std::filesystem::path> given) {
  return find_console_fonts(given, console_font_paths());
}

std::vector<PsfFont> load_console_fonts(int lines, std::span<const std::filesystem::path> given) {
  std::vector<PsfFont> fonts;
  // The paths returned are copies, so the candidate list may be gone while the loop runs. One font
  // that fails to load throws, and none are returned.
  for (const std::filesystem::path& f : find_console_fonts(given, console_font_paths(lines))) {
    fonts.push_back(load_font(f));
  }
  return fonts;
}

}  // namespace vitrine::font
