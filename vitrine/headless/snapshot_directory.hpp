#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "vitrine/headless/headless_runner.hpp"

namespace vitrine::headless {

class SnapshotWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes snapshots into a directory, made if missing: index.tsv, a header
// line and one tab-separated line per snapshot, and NNNN.bin, the 4000
// bytes of page 0 of snapshot NNNN. Throws SnapshotWriteError when a file
// cannot be written.
class SnapshotDirectory : public SnapshotSink {
 public:
  static constexpr const char* kIndexHeader = "seq\treason\ttime_ms\tborder\tcursor_row\tcursor_col\tcolor";

  explicit SnapshotDirectory(std::filesystem::path dir);
  void take(const Snapshot& snapshot) override;

  // "0007.bin"
  static std::string page_file_name(int seq);

 private:
  std::filesystem::path dir_;
  std::ofstream index_;
};

}  // namespace vitrine::headless
