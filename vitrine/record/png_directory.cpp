/*
 * Draws each snapshot as a numbered PNG in an output folder, which is set up only after the
 * constructor has passed the directory through checked().
 */
#include "vitrine/record/png_directory.hpp"

#include <cstdio>
#include <utility>

#include "vitrine/picture/screen_picture.hpp"
#include "vitrine/record/png_writer.hpp"

namespace vitrine::record {

// checked() reads `fonts_` and `look_`, and members are initialised in the order they are
// declared, so both must stay declared before `folder_`.
PngDirectory::PngDirectory(std::filesystem::path dir, std::vector<font::PsfFont> fonts, const AdapterChoice& adapter,
                           bool cursor)
    : fonts_(std::move(fonts)),
      timing_(adapter.profile),
      look_(adapter.look()),
      cursor_(cursor),
      folder_(checked(std::move(dir), fonts_, look_.geometry().cell_lines)) {}

std::filesystem::path PngDirectory::checked(std::filesystem::path dir, std::span<const font::PsfFont> fonts,
                                            int cell_lines) {
  // Refused, saying why, before the directory is touched.
  if (!kPictureFiles) write_png(dir, {});
  picture::require_cell_fonts(fonts, cell_lines);
  return dir;
}

std::string PngDirectory::file_name(int seq) {
  char name[32];
  // Four digits are a minimum: 12345 gives 12345.png.
  std::snprintf(name, sizeof name, "%04d.png", seq);
  return name;
}

void PngDirectory::take(const headless::Snapshot& s) {
  std::optional<BiosCursor> at;
  // The snapshot's cursor counts from 1 and BiosCursor from 0, so row 25 becomes 24. A position
  // off the screen, 0 included, draws no cursor, which also keeps the subtraction from wrapping.
  if (cursor_ && cursor_shown(timing_.frame_at(s.time)) && s.cursor.row >= 1 && s.cursor.row <= kScreenRows &&
      s.cursor.col >= 1 && s.cursor.col <= kScreenCols) {
    at = BiosCursor{static_cast<uint8_t>(s.cursor.row - 1), static_cast<uint8_t>(s.cursor.col - 1)};
  }
  folder_.write(file_name(s.seq), encode_png(picture::screen_picture(s.page, s.border, fonts_, look_, at)));
}

}  // namespace vitrine::record
