/*
 * Writes each snapshot as a page file and then as a row of an index that stays open for the whole
 * run. The page goes first, so a row is added only once its page file is written. Failures after
 * the index is open go through the output folder, which throws.
 */
#include "vitrine/headless/snapshot_directory.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace vitrine::headless {

namespace {

constexpr const char* kIndex = "index.tsv";

}  // namespace

SnapshotDirectory::SnapshotDirectory(std::filesystem::path dir) : folder_(std::move(dir)) {
  // Cleared so that a failure that sets no errno gets the fallback reason, not a stale one.
  errno = 0;
  index_ = open_file(folder_.dir() / kIndex, "wb");
  if (!index_)
    throw OutputError(output_message("cannot write", folder_.dir() / kIndex, system_reason(errno, "cannot open it")));
  // The folder did not open this file itself, so it must be told, or a later failure would leave
  // the index behind.
  folder_.wrote(kIndex);
  add_to_index(std::string(kIndexHeader) + '\n');
}

SnapshotDirectory::~SnapshotDirectory() {
  if (index_) std::fclose(index_);
}

std::string SnapshotDirectory::page_file_name(int seq) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d.bin", seq);
  return name;
}

void SnapshotDirectory::take(const Snapshot& s) {
  folder_.write(page_file_name(s.seq), std::string_view(reinterpret_cast<const char*>(s.page.data()), s.page.size()));
  add_to_index(std::to_string(s.seq) + '\t' + s.reason + '\t' + std::to_string(s.time_ms()) + '\t' +
               std::to_string(s.border) + '\t' + std::to_string(s.cursor.row) + '\t' + std::to_string(s.cursor.col) +
               '\t' + std::to_string(s.color) + '\n');
}

void SnapshotDirectory::add_to_index(const std::string& line) {
  // The line goes whole or the folder goes: a reader never sees half a row.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), index_) == line.size() && std::fflush(index_) == 0) return;
  // Saved first, because fclose() may change errno.
  const int err = errno;
  // Closed before the folder removes it, since Windows may refuse to delete an open file; the null
  // keeps the destructor from closing it again.
  std::fclose(std::exchange(index_, nullptr));
  folder_.failed(kIndex, system_reason(err));
}

}  // namespace vitrine::headless
