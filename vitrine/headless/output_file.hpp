#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vitrine::headless {

// A recording, picture or snapshot that could not be written. Its message
// is one line in the form output_message() gives.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one form of every output's error: what failed, the file named
// printable and cut (see quoted_input()), and why:
// "cannot write 'shots/0007.png': No space left on device".
std::string output_message(std::string_view failed, const std::filesystem::path& file, std::string_view why);

// What the system says of `err` (an errno value), or `otherwise` for 0.
std::string system_reason(int err, std::string_view otherwise = "write error");

// Removes what a failed write left of `file`: a regular file only (a
// device, pipe or directory of that name is left alone). Never throws.
void remove_partial_output(const std::filesystem::path& file) noexcept;

// Removes the partial `file` and throws OutputError(output_message(failed,
// file, why)).
[[noreturn]] void output_failed(const std::filesystem::path& file, std::string_view why,
                                std::string_view failed = "cannot write");

// std::fopen of a path in the system's own form: on Windows a path is wide
// characters, which fopen would not take.
std::FILE* open_file(const std::filesystem::path& file, const char* mode);

// Writes `bytes` as the whole of `file`, made or replaced. Throws
// OutputError, with no partial file left, when it cannot.
void write_output_file(const std::filesystem::path& file, std::string_view bytes);

// Makes `dir` (and its parents) if missing for a run's numbered outputs,
// and removes the files of this system's naming that an earlier run left
// there (NNNN.png, NNNN.bin, index.tsv), so that it holds this run's files
// only; any other file is left alone. Throws OutputError.
void prepare_output_directory(const std::filesystem::path& dir);

// A folder of a run's numbered outputs, prepared as prepare_output_directory()
// does. When one of its files cannot be written, every file it wrote in this
// run goes with it, so that a failed run leaves none of its files there.
class OutputFolder {
 public:
  // Throws OutputError.
  explicit OutputFolder(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  // Writes `bytes` as the folder's file `name`, made or replaced. Throws
  // OutputError when it cannot (see failed()).
  void write(const std::string& name, std::string_view bytes);
  // `name` was written by other means: a failure removes it too. Once
  // for each file.
  void wrote(const std::string& name);
  // Removes every file of this run and throws OutputError for `name`.
  [[noreturn]] void failed(const std::string& name, std::string_view why);

 private:
  void remove_written() noexcept;

  std::filesystem::path dir_;
  std::vector<std::string> written_;
};

// A path a run reads or writes, named for the option that gave it.
struct RunPath {
  enum Kind { kInput, kFile, kFolder };  // read; written as one file; a folder of outputs
  std::string option;                    // "--gif"
  std::filesystem::path path;
  Kind kind = kFile;
};

// `path` made absolute, its links followed (a dangling one to where it
// points, as opening it would) and its dots gone.
std::filesystem::path resolved_path(const std::filesystem::path& path);

// One line naming the first two of `paths` that would spoil each other:
// two that name the same file once links are followed (two inputs may, and
// two folder outputs, whose files' names differ), an output inside another's
// folder, or an input inside an output folder
// with a name of this system's naming, which the run would remove. Nothing
// when no two do. Reads the file system, writes nothing.
std::optional<std::string> clashing_paths(std::span<const RunPath> paths);

// True for a file name of this system's naming in an output directory.
bool is_output_file_name(std::string_view name);

}  // namespace vitrine::headless
