#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/recording/psf_font.hpp"
#include "tools/runner/headless_runner.hpp"
#include "vitrine/display/adapter_choice.hpp"
#include "vitrine/display/look.hpp"

namespace vitrine::headless {

// Writes each snapshot into a directory, made if missing, as NNNN.png:
// the screen as the adapter chosen shows it (see screen_picture),
// drawn in the fonts. With `cursor`, the cursor is drawn where it stands
// when the snapshot's frame is in the cursor's shown phase. Throws
// FontError unless the fonts are 8 dots wide and as high as the adapter's
// cell, PngWriteError when a file cannot be written.
class PngDirectory : public SnapshotSink {
 public:
  PngDirectory(std::filesystem::path dir, std::vector<PsfFont> fonts, const AdapterChoice& adapter = {},
               bool cursor = true);
  void take(const Snapshot& snapshot) override;

  // "0007.png"
  static std::string file_name(int seq);

 private:
  std::filesystem::path dir_;
  std::vector<PsfFont> fonts_;
  DisplayTiming timing_;
  Look look_;
  bool cursor_;
};

}  // namespace vitrine::headless
