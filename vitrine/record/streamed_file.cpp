/*
 * The stdio handle is also the state: while file_ is set the output counts as unfinished, and the
 * destructor closes and removes it. close() and fail() take the handle out of file_ as they close
 * it, so it is never closed twice; write() and close() need it still set.
 */
#include "vitrine/record/streamed_file.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#include "vitrine/headless/output_file.hpp"

namespace vitrine::record {

using headless::output_message;
using headless::OutputError;

StreamedFile::StreamedFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  // With an error_code a failed lookup does not throw but counts as no directory, and the open
  // below then finds the reason.
  if (std::filesystem::is_directory(path_, ec))
    throw OutputError(output_message("cannot write", path_, "it is a directory"));
  errno = 0;
  file_ = headless::open_file(path_, "wb");
  // A file that could not be opened was not touched: nothing to remove.
  if (!file_)
    throw OutputError(output_message("cannot write", path_, headless::system_reason(errno, "cannot open it")));
}

StreamedFile::~StreamedFile() {
  if (file_) {
    std::fclose(file_);
    headless::remove_partial_output(path_);
  }
}

void StreamedFile::write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void StreamedFile::close() {
  errno = 0;
  const bool flushed = std::fflush(file_) == 0;
  // Kept because the fclose below can change errno: after a failed flush, the flush's reason is
  // the one reported.
  const int error = errno;
  errno = 0;
  // A full disk may show only when the file is closed.
  const bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
  if (!flushed || !closed) {
    headless::output_failed(path_, headless::system_reason(flushed ? errno : error));
  }
}

void StreamedFile::fail(int error) {
  std::fclose(std::exchange(file_, nullptr));
  headless::output_failed(path_, headless::system_reason(error));
}

}  // namespace vitrine::record
