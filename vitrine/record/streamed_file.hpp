#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace vitrine::record {

// A file a recording is written into as it goes, made or emptied when
// constructed. Unless close() succeeds it is removed again when destroyed
// (see headless::remove_partial_output), so that a failed recording never
// leaves a file that looks whole. Every error is a headless::OutputError
// in the form of headless::output_message.
class StreamedFile {
 public:
  explicit StreamedFile(std::filesystem::path path);
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;
  ~StreamedFile();

  void write(std::span<const uint8_t> bytes);
  // Everything written has reached the file.
  void close();

  const std::filesystem::path& path() const { return path_; }

 private:
  [[noreturn]] void fail(int error);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

}  // namespace vitrine::record
