/*
 * Wraps a C stream so that a recording is either completed by close() or taken away again. The
 * destructor and the error paths all go through discard(), which clears `file_` and `regular_` as
 * it uses them, so running it twice does nothing more the second time.
 */
#include "vitrine/record/output_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vitrine::record {

OutputFile::OutputFile(std::filesystem::path path, std::string name) : path_(std::move(path)), name_(std::move(name)) {
  std::error_code ec;
  if (std::filesystem::is_directory(path_, ec)) {
    throw RecordingWriteError("cannot write " + name_ + ": it is a directory");
  }
  errno = 0;
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) fail(errno);
  struct stat st {};
  // Set only after a successful open, so a failed open removes nothing, and neither does a device
  // or a pipe.
  regular_ = ::fstat(::fileno(file_), &st) == 0 && S_ISREG(st.st_mode);
}

OutputFile::~OutputFile() {
  if (!closed_) discard();
}

void OutputFile::write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void OutputFile::close() {
  errno = 0;
  const bool flushed = std::fflush(file_) == 0;
  const int error = errno;
  std::FILE* f = std::exchange(file_, nullptr);
  errno = 0;
  // A full disk may show only when the file is closed.
  if (std::fclose(f) != 0 || !flushed) {
    // Picked before discard(), whose own calls may change errno; a failed flush came first, so its
    // saved error wins.
    const int why = flushed ? errno : error;
    discard();
    fail(why);
  }
  closed_ = true;
}

void OutputFile::fail(int error) {
  discard();
  throw RecordingWriteError("cannot write " + name_ + ": " + (error ? std::strerror(error) : "write error"));
}

void OutputFile::discard() {
  if (file_) std::fclose(std::exchange(file_, nullptr));
  if (regular_) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    regular_ = false;
  }
}

}  // namespace vitrine::record
