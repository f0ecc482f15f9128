#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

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

// True for a file name of this system's naming in an output directory.
bool is_output_file_name(std::string_view name);

}  // namespace vitrine::headless
