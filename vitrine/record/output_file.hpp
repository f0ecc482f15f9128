#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace vitrine::record {

class RecordingWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file a recording is written into, made or emptied when constructed.
// Unless close() succeeds it is removed again when destroyed, so that a
// failed recording never leaves a file that looks whole (a device or a
// pipe is left alone). `name` says in errors what the file is; every
// error is a RecordingWriteError, "cannot write NAME: why".
class OutputFile {
 public:
  OutputFile(std::filesystem::path path, std::string name);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  void write(std::span<const uint8_t> bytes);
  // Everything written has reached the file.
  void close();

  const std::string& name() const { return name_; }

 private:
  [[noreturn]] void fail(int error);
  void discard();

  std::filesystem::path path_;
  std::string name_;
  std::FILE* file_ = nullptr;
  bool regular_ = false;
  bool closed_ = false;
};

}  // namespace vitrine::record
