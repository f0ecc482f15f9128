#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/look.hpp"
#include "vitrine/font/psf_font.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/output_file.hpp"

namespace vitrine::record {

// Writes each snapshot into a directory, made if missing and cleared of an
// earlier run's outputs (see prepare_output_directory()), as NNNN.png:
// the screen as the adapter chosen shows it (see screen_picture),
// drawn in the fonts. With `cursor`, the cursor is drawn where it stands
// when the snapshot's frame is in the cursor's shown phase. Throws
// FontError unless the fonts are 8 dots wide and as high as the adapter's
// cell, OutputError when a file cannot be written, after removing every
// picture it wrote (see headless::OutputFolder).
class PngDirectory : public headless::SnapshotSink {
 public:
  PngDirectory(std::filesystem::path dir, std::vector<font::PsfFont> fonts, const AdapterChoice& adapter = {},
               bool cursor = true);
  void take(const headless::Snapshot& snapshot) override;

  // "0007.png"
  static std::string file_name(int seq);

 private:
  // `dir`, once this build and the fonts can draw into it.
  static std::filesystem::path checked(std::filesystem::path dir, std::span<const font::PsfFont> fonts, int cell_lines);

  std::vector<font::PsfFont> fonts_;
  DisplayTiming timing_;
  Look look_;
  bool cursor_;
  headless::OutputFolder folder_;
};

}  // namespace vitrine::record
