#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/output_file.hpp"

namespace vitrine::headless {

using SnapshotWriteError = OutputError;

// Writes snapshots into a directory, made if missing and cleared of an
// earlier run's outputs (see prepare_output_directory()): index.tsv, a
// header line and one tab-separated line per snapshot, and NNNN.bin, the
// 4000 bytes of page 0 of snapshot NNNN. Throws OutputError when a file
// cannot be written, after removing every file it wrote (see OutputFolder);
// until then index.tsv ends at a whole line.
class SnapshotDirectory : public SnapshotSink {
 public:
  static constexpr const char* kIndexHeader = "seq\treason\ttime_ms\tborder\tcursor_row\tcursor_col\tcolor";

  explicit SnapshotDirectory(std::filesystem::path dir);
  SnapshotDirectory(const SnapshotDirectory&) = delete;
  SnapshotDirectory& operator=(const SnapshotDirectory&) = delete;
  ~SnapshotDirectory() override;
  void take(const Snapshot& snapshot) override;

  // "0007.bin"
  static std::string page_file_name(int seq);

 private:
  void add_to_index(const std::string& line);

  OutputFolder folder_;
  std::FILE* index_ = nullptr;
};

}  // namespace vitrine::headless
