/*
 * Writes a run's output files, clears away partial ones after a failure, and finds paths that
 * would spoil each other. clashing_paths() resolves the paths and compares them in pairs,
 * returning the first clash as text. OutputFolder removes an earlier run's files when it is built,
 * then records each name written, so that one failure removes the recorded files too. Failures to
 * prepare a folder or write a file are thrown as OutputError with the path quoted.
 */
#include "vitrine/headless/output_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <tuple>
#include <utility>

#include "vitrine/display/message_text.hpp"

namespace vitrine::headless {

std::string output_message(std::string_view failed, const std::filesystem::path& file, std::string_view why) {
  return std::string(failed) + " " + quoted_input(file.string(), kPathLimit) + ": " + std::string(why);
}

std::string system_reason(int err, std::string_view otherwise) {
  return err != 0 ? std::string(std::strerror(err)) : std::string(otherwise);
}

// The status is taken without following links, so a symbolic link, a device or a pipe named as
// output is left in place. Errors are dropped, since this runs while another failure is being
// reported.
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
  // Widening char by char is enough for an ASCII mode such as "wb".
  return _wfopen(file.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
  return std::fopen(file.c_str(), mode);
#endif
}

void write_output_file(const std::filesystem::path& file, std::string_view bytes) {
  // Cleared so that a stale value is not reported when a call fails without setting it.
  errno = 0;
  std::FILE* out = open_file(file, "wb");
  // A file that could not be opened was not touched: nothing to remove.
  if (!out) throw OutputError(output_message("cannot write", file, system_reason(errno, "cannot open it")));
  // The flush brings out errors that buffering would hide until the close, such as a full disk.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  // Saved now because fclose may change errno.
  const int err = errno;
  // fclose stands first in the condition so that the file is closed even after a failed write, and
  // before it is removed. If only the close failed, errno is its own.
  if (std::fclose(out) != 0 || !written) output_failed(file, system_reason(written ? errno : err));
}

// Decides what prepare_output_directory() may delete. "index.tsv" and "0001.png" match; "123.png"
// has too few digits, and "0001.old.png" fails because its extension is taken from the first dot.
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
    // A folder is kept even when its name matches.
    if (entry.is_directory(ec)) continue;
    std::filesystem::remove(entry.path(), ec);
    if (ec) throw OutputError(output_message("cannot remove the earlier run's", entry.path(), ec.message()));
  }
}

std::filesystem::path resolved_path(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path at = fs::absolute(path, ec);
  if (ec) return path.lexically_normal();
  // A link whose target is missing is opened as that target: follow it too.
  for (int hops = 0; hops < 40; ++hops) {
    // This resolves the part of the path that exists, so what is still a link afterwards has no
    // target yet.
    const fs::path canonical = fs::weakly_canonical(at, ec);
    if (ec) return at.lexically_normal();
    at = canonical;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) break;
    // A relative target counts from the link's own folder: /out/a pointing to b gives /out/b. An
    // absolute target replaces the whole path.
    at = (at.parent_path() / target).lexically_normal();
  }
  // "d/." and "d/" are "d".
  at = at.lexically_normal();
  // A trailing slash leaves an empty file name, so the parent is taken; the root has none either
  // but must stay itself.
  return at.has_filename() || at == at.root_path() ? at : at.parent_path();
}

namespace {

// `inner` lies under the folder `outer`, both resolved.
bool inside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Compares whole path components, so /a/bc is not inside /a/b. Equal paths are not inside each
  // other, as `inner` must have something left over.
  const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() && i != inner.end();
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a == b) return true;
  std::error_code ec;
  // On an error, such as neither file existing yet, this is false and the comparison of paths
  // above decides alone.
  return std::filesystem::equivalent(a, b, ec);  // hard links too
}

std::string quoted(const RunPath& p) { return quoted_input(p.path.string(), kPathLimit); }

// Why `a` and `b` spoil each other, resolved as `ra` and `rb`; nothing when they do not.
std::optional<std::string> clash(const RunPath& a, const std::filesystem::path& ra, const RunPath& b,
                                 const std::filesystem::path& rb) {
  // Two inputs are only read, so they may even be the same file.
  if (a.kind == RunPath::kInput && b.kind == RunPath::kInput) return std::nullopt;
  // Pages and pictures share a folder well: their files' names differ.
  if (a.kind == RunPath::kFolder && b.kind == RunPath::kFolder && same_file(ra, rb)) return std::nullopt;
  if (same_file(ra, rb)) {
    const std::string names = a.path == b.path ? quoted(a) : "(" + quoted(a) + " and " + quoted(b) + ")";
    return "options " + a.option + " and " + b.option + " name the same file " + names;
  }
  // Tries both ways round, as either path may be the folder that holds the other.
  for (const auto& [in, rin, out, rout] : {std::tuple{&a, &ra, &b, &rb}, std::tuple{&b, &rb, &a, &ra}}) {
    if (out->kind != RunPath::kFolder || !inside(*rin, *rout)) continue;
    // An input is in danger only directly in the folder and under a name that clearing it deletes:
    // out/0001.png clashes with out, out/keys.txt does not. An output or another folder clashes at
    // any depth.
    if (in->kind == RunPath::kInput && !(rin->parent_path() == *rout && is_output_file_name(rin->filename().string())))
      continue;
    return in->option + " " + quoted(*in) + " is inside the " + out->option + " folder " + quoted(*out);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> clashing_paths(std::span<const RunPath> paths) {
  std::vector<std::filesystem::path> resolved;
  for (const RunPath& p : paths) resolved.push_back(resolved_path(p.path));
  for (size_t i = 0; i < paths.size(); ++i) {
    for (size_t j = i + 1; j < paths.size(); ++j) {
      if (auto why = clash(paths[i], resolved[i], paths[j], resolved[j])) return why;
    }
  }
  return std::nullopt;
}

OutputFolder::OutputFolder(std::filesystem::path dir) : dir_(std::move(dir)) { prepare_output_directory(dir_); }

void OutputFolder::write(const std::string& name, std::string_view bytes) {
  try {
    write_output_file(dir_ / name, bytes);
  } catch (const OutputError&) {
    // The file that failed is already dealt with and was not recorded; this removes those written
    // before it.
    remove_written();
    throw;
  }
  wrote(name);
}

// Call it once the file is there: only recorded names are removed when a later one fails.
void OutputFolder::wrote(const std::string& name) { written_.push_back(name); }

void OutputFolder::failed(const std::string& name, std::string_view why) {
  remove_written();
  output_failed(dir_ / name, why);
}

void OutputFolder::remove_written() noexcept {
  for (const std::string& f : written_) remove_partial_output(dir_ / f);
  // Forgotten, so that a second failure does not delete files of the same names made since.
  written_.clear();
}

}  // namespace vitrine::headless
