#include "vitrine/headless/snapshot_directory.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace vitrine::headless {

SnapshotDirectory::SnapshotDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {
  prepare_output_directory(dir_);
  const std::filesystem::path index = dir_ / "index.tsv";
  errno = 0;
  index_.open(index, std::ios::binary | std::ios::trunc);
  index_ << kIndexHeader << '\n' << std::flush;
  if (!index_) output_failed(index, system_reason(errno));
}

std::string SnapshotDirectory::page_file_name(int seq) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d.bin", seq);
  return name;
}

void SnapshotDirectory::take(const Snapshot& s) {
  write_output_file(dir_ / page_file_name(s.seq),
                    std::string_view(reinterpret_cast<const char*>(s.page.data()), s.page.size()));
  errno = 0;
  index_ << s.seq << '\t' << s.reason << '\t' << s.time_ms() << '\t' << int{s.border} << '\t' << s.cursor.row << '\t'
         << s.cursor.col << '\t' << int{s.color} << '\n'
         << std::flush;
  if (!index_) output_failed(dir_ / "index.tsv", system_reason(errno));
}

}  // namespace vitrine::headless
