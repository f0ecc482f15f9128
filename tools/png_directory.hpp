#pragma once

#include <filesystem>
#include <string>

#include "tools/headless_runner.hpp"
#include "tools/psf_font.hpp"

namespace vitrine::headless {

// Writes each snapshot into a directory, made if missing, as NNNN.png:
// the screen drawn in the font with the border colour around it. Throws
// FontError unless the font is 8x16, PngWriteError when a file cannot be
// written.
class PngDirectory : public SnapshotSink {
 public:
  PngDirectory(std::filesystem::path dir, PsfFont font);
  void take(const Snapshot& snapshot) override;

  // "0007.png"
  static std::string file_name(int seq);

 private:
  std::filesystem::path dir_;
  PsfFont font_;
};

}  // namespace vitrine::headless
