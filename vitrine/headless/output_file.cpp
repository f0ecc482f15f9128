#include "vitrine/headless/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "vitrine/display/message_text.hpp"

namespace vitrine::headless {

std::string output_message(std::string_view failed, const std::filesystem::path& file, std::string_view why) {
  return std::string(failed) + " " + quoted_input(file.string(), kPathLimit) + ": " + std::string(why);
}

std::string system_reason(int err, std::string_view otherwise) {
  return err != 0 ? std::string(std::strerror(err)) : std::string(otherwise);
}

void remove_partial_output(const std::filesystem::path& file) noexcept {
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) std::filesystem::remove(file, ec);
}

void output_failed(const std::filesystem::path& file, std::string_view why, std::string_view failed) {
  remove_partial_output(file);
  throw OutputError(output_message(failed, file, why));
}

std::FILE* open_file(const std::filesystem::path& file, const char* mode) {
#ifdef _WIN32
  // Windows' wide-character fopen, for names outside the ANSI code page.
  const std::string narrow = mode;
  return _wfopen(file.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
  return std::fopen(file.c_str(), mode);
#endif
}

void write_output_file(const std::filesystem::path& file, std::string_view bytes) {
  errno = 0;
  std::FILE* out = open_file(file, "wb");
  // A file that could not be opened was not touched: nothing to remove.
  if (!out) throw OutputError(output_message("cannot write", file, system_reason(errno, "cannot open it")));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  const int err = errno;
  if (std::fclose(out) != 0 || !written) output_failed(file, system_reason(written ? errno : err));
}

bool is_output_file_name(std::string_view name) {
  if (name == "index.tsv") return true;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot < 4) return false;
  if (name.substr(0, dot).find_first_not_of("0123456789") != std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot);
  return extension == ".png" || extension == ".bin";
}

void prepare_output_directory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw OutputError(output_message("cannot make the directory", dir, ec.message()));
  if (!std::filesystem::is_directory(dir, ec))
    throw OutputError(output_message("cannot write", dir, "not a directory"));
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) throw OutputError(output_message("cannot read the directory", dir, ec.message()));
  for (const std::filesystem::directory_entry& entry : it) {
    if (!is_output_file_name(entry.path().filename().string())) continue;
    if (entry.is_directory(ec)) continue;
    std::filesystem::remove(entry.path(), ec);
    if (ec) throw OutputError(output_message("cannot remove the earlier run's", entry.path(), ec.message()));
  }
}

}  // namespace vitrine::headless
