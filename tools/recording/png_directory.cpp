/*
 * Saves snapshots as numbered PNG files: the constructor checks the fonts and makes the directory,
 * then each take draws one picture and writes it.
 */
#include "tools/recording/png_directory.hpp"

#include <cstdio>
#include <system_error>
#include <utility>

#include "tools/recording/png_writer.hpp"
#include "tools/recording/screen_picture.hpp"

namespace vitrine::headless {

PngDirectory::PngDirectory(std::filesystem::path dir, std::vector<PsfFont> fonts)
    : dir_(std::move(dir)), fonts_(std::move(fonts)) {
  // Checked first, so that unsuitable fonts leave no new directory behind.
  require_cell_fonts(fonts_);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) throw PngWriteError("cannot write '" + dir_.string() + "': " + ec.message());
  if (!std::filesystem::is_directory(dir_, ec))
    throw PngWriteError("cannot write '" + dir_.string() + "': not a directory");
}

std::string PngDirectory::file_name(int seq) {
  char name[32];
  // Pads to four digits and grows beyond them: 7 gives 0007.png, 12345 gives 12345.png.
  std::snprintf(name, sizeof name, "%04d.png", seq);
  return name;
}

void PngDirectory::take(const Snapshot& s) {
  write_png(dir_ / file_name(s.seq), screen_picture(s.page, s.border, fonts_));
}

}  // namespace vitrine::headless
