/*
 * Stores each snapshot as a page file plus a line in an index that stays open for the object's
 * life. The constructor must succeed first: it makes the directory, empties the index and writes
 * its header. take() then writes the page before the index line, so a page that could not be
 * written gets no line.
 */
#include "vitrine/headless/snapshot_directory.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace vitrine::headless {
namespace {

[[noreturn]] void cannot_write(const std::filesystem::path& path, const std::string& why) {
  throw SnapshotWriteError("cannot write '" + path.string() + "'" + (why.empty() ? "" : ": " + why));
}

}  // namespace

SnapshotDirectory::SnapshotDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) cannot_write(dir_, ec.message());
  if (!std::filesystem::is_directory(dir_, ec)) cannot_write(dir_, "not a directory");
  const std::filesystem::path index = dir_ / "index.tsv";
  index_.open(index, std::ios::binary | std::ios::trunc);
  // Flushed at once, so that an index that cannot be written is found here and not at the first
  // snapshot. A failed open also shows in the check below.
  index_ << kIndexHeader << '\n' << std::flush;
  if (!index_) cannot_write(index, std::strerror(errno));
}

std::string SnapshotDirectory::page_file_name(int seq) {
  char name[32];
  // Four digits is the least width, not a limit: 7 gives "0007.bin", 12345 gives "12345.bin".
  std::snprintf(name, sizeof name, "%04d.bin", seq);
  return name;
}

void SnapshotDirectory::take(const Snapshot& s) {
  const std::filesystem::path page = dir_ / page_file_name(s.seq);
  std::ofstream out(page, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(s.page.data()), static_cast<std::streamsize>(s.page.size()));
  // Closed before the check because buffered bytes may reach the file only now, and a failure to
  // write them sets the stream's state.
  out.close();
  if (!out) cannot_write(page, std::strerror(errno));

  // int{} makes a byte-sized value print as a number, not as a character. The flush keeps the
  // index complete up to this snapshot.
  index_ << s.seq << '\t' << s.reason << '\t' << s.time_ms() << '\t' << int{s.border} << '\t' << s.cursor.row << '\t'
         << s.cursor.col << '\t' << int{s.color} << '\n'
         << std::flush;
  if (!index_) cannot_write(dir_ / "index.tsv", std::strerror(errno));
}

}  // namespace vitrine::headless
