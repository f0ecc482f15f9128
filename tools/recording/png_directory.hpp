#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/recording/psf_font.hpp"
#include "tools/runner/headless_runner.hpp"

namespace vitrine::headless {

// Writes each snapshot into a directory, made if missing, as NNNN.png:
// the screen drawn in the fonts with the border colour around it. Throws
// FontError unless the fonts are 8x16, PngWriteError when a file cannot be
// written.
class PngDirectory : public SnapshotSink {
 public:
  PngDirectory(std::filesystem::path dir, std::vector<PsfFont> fonts);
  void take(const Snapshot& snapshot) override;

  // "0007.png"
  static std::string file_name(int seq);

 private:
  std::filesystem::path dir_;
  std::vector<PsfFont> fonts_;
};

}  // namespace vitrine::headless
