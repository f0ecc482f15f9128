#include "tools/headless_cli.hpp"
#include "tools/demo_run.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "vitrine/display/message_text.hpp"
#include "vitrine/font/font_file.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/headless/output_file.hpp"
#include "vitrine/headless/snapshot_directory.hpp"
#include "vitrine/record/asciicast_writer.hpp"
#include "vitrine/record/gif_writer.hpp"
#include "vitrine/record/png_directory.hpp"
#include "vitrine/record/png_writer.hpp"
#include "vitrine/record/webp_writer.hpp"

namespace vitrine::headless {

// The recordings this program writes.
using namespace vitrine::record;
namespace {

constexpr std::string_view kTool = "vitrine-headless: ";
constexpr double kLongestKeyDelay = 3600;

// The recording file and its writer, which names it in errors. What was
// written of it goes when writing it fails.
struct CastFile {
  CastFile(const std::string& path, std::string_view title, const Look& look) : path(path), stream(open(path)) {
    try {
      writer.emplace(stream, title, path, look);
    } catch (const OutputError&) {
      remove_partial_output(path);
      throw;
    }
  }
  ~CastFile() {
    if (!stream) remove_partial_output(path);
  }

  static std::ofstream open(const std::string& path) {
    errno = 0;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw OutputError(output_message("cannot write", path, system_reason(errno, "cannot open it")));
    return f;
  }

  std::string path;
  std::ofstream stream;
  std::optional<AsciicastWriter> writer;
};

// The place of argument `i` (0-based after the program name), for messages.
std::string at(size_t i) { return " (argument " + std::to_string(i + 1) + ")"; }

void set_once(std::optional<std::string>& slot, std::string_view option, std::string_view value, size_t i) {
  if (slot) throw UsageError("option " + std::string(option) + " given twice" + at(i));
  slot = std::string(value);
}

std::string unreadable_script(const std::string& source, const std::string& why) {
  if (source == "-") return "cannot read the key script from standard input";
  return "cannot read key script " + quoted_input(source, kPathLimit) + ": " + why;
}

// The stream of the script at `source`: `in` for "-", else `file` opened
// on it. A regular file is read through once first, holding nothing, so
// that a bad token in it is a usage error before anything is written;
// any other is judged as it plays. Throws UsageError or KeyScriptError.
std::istream& open_key_script(const std::string& source, std::istream& in, std::ifstream& file) {
  if (source == "-") return in;
  const auto unreadable = [&](const std::string& why) { return UsageError(unreadable_script(source, why)); };
  std::error_code ec;
  if (std::filesystem::is_directory(source, ec)) throw unreadable("it is a directory");
  errno = 0;
  file.open(source, std::ios::binary);
  if (!file) throw unreadable(errno ? std::strerror(errno) : "cannot open it");
  if (!std::filesystem::is_regular_file(source, ec)) return file;
  KeyScriptReader check(file);
  while (check.next()) {
  }
  if (file.bad()) throw unreadable(errno ? std::strerror(errno) : "read error");
  file.clear();
  file.seekg(0);
  if (!file) throw unreadable("cannot read it again from its start");
  return file;
}

// What the run reads and writes, so that no two spoil each other.
std::vector<RunPath> run_paths(const CommandLine& cl) {
  std::vector<RunPath> paths;
  const auto add = [&](const char* option, const std::optional<std::string>& path, RunPath::Kind kind) {
    if (path) paths.push_back({option, *path, kind});
  };
  if (cl.keys != "-") add("--keys", cl.keys, RunPath::kInput);
  for (const std::string& font : cl.fonts) add("--font", font, RunPath::kInput);
  add("--snapshots", cl.snapshots, RunPath::kFolder);
  add("--png", cl.png, RunPath::kFolder);
  add("--cast", cl.cast, RunPath::kFile);
  add("--gif", cl.gif, RunPath::kFile);
  add("--webp", cl.webp, RunPath::kFile);
  return paths;
}

// SECONDS of --key-delay. Throws UsageError.
double key_delay_seconds(std::string_view value, size_t i) {
  const std::string text(value);
  char* end = nullptr;
  errno = 0;
  const double seconds = text.empty() ? -1 : std::strtod(text.c_str(), &end);
  if (errno || seconds < 0 || seconds > kLongestKeyDelay || end != text.c_str() + text.size() || seconds != seconds) {
    throw UsageError("option --key-delay needs seconds from 0 to 3600, not " + quoted_input(value) + at(i));
  }
  return seconds;
}

// One line for the user's terminal, whatever the message quotes.
std::string message_line(std::string_view message) {
  constexpr size_t kLongest = 1000;
  std::string line = printable(message.substr(0, kLongest));
  if (message.size() > kLongest) line += "...";
  return line;
}

std::string summary(const RunResult& r) {
  char line[160];
  std::snprintf(line, sizeof line, "%d snapshots, %.3f s of virtual time, %s", r.snapshots,
                static_cast<double>(r.time) / 1e9,
                r.end == RunEnd::kEnded ? "the program ended by itself"
                                        : "the key script ran out while the program waited for a key");
  return line;
}

}  // namespace

const std::string kHelp =
    "Runs the Vitrine demonstration on an emulated PC with no screen, on\n"
    "virtual time, and records its screen at every pause, key wait and the end.\n"
    "\n"
    "  --keys FILE      a key script: tokens such as down, enter, esc, f1, x,\n"
    "                   separated by white space; - for standard input;\n"
    "                   click:ROW,COL, press:ROW,COL and release:ROW,COL are\n"
    "                   the mouse's left button\n"
    "  --snapshots DIR  write index.tsv and NNNN.bin (page 0) of each snapshot\n" +
    std::string(kAdapterHelp) +
    "  --mouse          the menus take the script's clicks too\n"
    "  --cast FILE      record the run as an asciicast, timed by the emulated clock\n"
    "  --png DIR        draw each snapshot as DIR/NNNN.png in the adapter's look\n"
    "  --gif FILE       record the run as an animated GIF of those pictures, at\n"
    "                   the emulated times (hundredths of a second)\n"
    "  --webp FILE      the same as a lossless animated WebP (milliseconds)\n"
    "  --font FILE      a PSF console font for the pictures, preferred first\n"
    "  --no-cursor      draw the pictures without the cursor\n"
    "  --key-delay SECONDS  type each key that long after the program began to\n"
    "                   wait for it (0.8 with --gif or --webp, else 0)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Exit status: 0 the program ended, 1 an output could not be written,\n"
    "2 a usage error, 3 the keys ran out while the program waited for one.\n"
    "Without --snapshots, one line sums up the run. See vitrine-headless(1).\n";

std::string version_line() { return std::string("vitrine-headless ") + VITRINE_VERSION; }

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine cl;
  std::optional<std::string> adapter;
  std::optional<std::string> phosphor;
  std::optional<std::string> font;  // each --font in turn
  std::optional<std::string> key_delay;
  size_t key_delay_at = 0;
  bool no_cursor = false;
  size_t adapter_at = 0;
  size_t phosphor_at = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      cl.help = true;
      continue;
    }
    if (arg == "--version") {
      cl.version = true;
      continue;
    }
    if (arg == "--no-cursor") {
      no_cursor = true;
      continue;
    }
    if (arg == "--mouse") {
      cl.mouse = true;
      continue;
    }
    std::string_view option = arg;
    std::optional<std::string_view> value;
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      option = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    std::optional<std::string>* slot = nullptr;
    if (option == "--keys") {
      slot = &cl.keys;
    } else if (option == "--snapshots") {
      slot = &cl.snapshots;
    } else if (option == "--adapter") {
      slot = &adapter;
    } else if (option == "--phosphor") {
      slot = &phosphor;
    } else if (option == "--cast") {
      slot = &cl.cast;
    } else if (option == "--png") {
      slot = &cl.png;
    } else if (option == "--gif") {
      slot = &cl.gif;
    } else if (option == "--webp") {
      slot = &cl.webp;
    } else if (option == "--key-delay") {
      slot = &key_delay;
    } else if (option == "--font") {
      slot = &font;
    } else if (arg.starts_with("-") && arg != "-") {
      throw UsageError("unknown option " + quoted_input(arg) + at(i));
    } else {
      throw UsageError("unexpected argument " + quoted_input(arg) + at(i));
    }
    const size_t option_at = i;
    if (!value) {
      if (i + 1 == args.size()) throw UsageError("option " + std::string(option) + " needs a value" + at(i));
      value = args[++i];
    }
    set_once(*slot, option, *value, option_at);
    if (slot == &font) cl.fonts.push_back(*std::exchange(font, std::nullopt));
    if (slot == &adapter) adapter_at = i;
    if (slot == &phosphor) phosphor_at = i;
    if (slot == &key_delay) key_delay_at = i;
  }
  try {
    choose_adapter(cl.adapter, adapter, phosphor, at(adapter_at), at(phosphor_at));
  } catch (const AdapterOptionError& e) {
    throw UsageError(e.what());
  }
  const bool pictures = cl.png || cl.gif || cl.webp;
  if (pictures && !kPictureFiles)
    throw UsageError(
        "options --png, --gif and --webp are not in this build: it was made without libpng, giflib and libwebp");
  if (no_cursor && !pictures) throw UsageError("option --no-cursor needs --png, --gif or --webp");
  cl.cursor = !no_cursor;
  if (cl.snapshots && cl.snapshots->empty()) throw UsageError("option --snapshots needs a directory");
  if (cl.png && cl.png->empty()) throw UsageError("option --png needs a directory");
  if (cl.cast && cl.cast->empty()) throw UsageError("option --cast needs a file");
  if (cl.gif && cl.gif->empty()) throw UsageError("option --gif needs a file");
  if (cl.webp && cl.webp->empty()) throw UsageError("option --webp needs a file");
  if (!cl.fonts.empty() && !pictures) throw UsageError("option --font needs --png, --gif or --webp");
  cl.key_delay = key_delay           ? key_delay_seconds(*key_delay, key_delay_at)
                 : cl.gif || cl.webp ? std::chrono::duration<double>(kRecordingKeyDelay).count()
                                     : 0;
  for (const std::string& f : cl.fonts) {
    if (f.empty()) throw UsageError("option --font needs a file");
  }
  return cl;
}

int headless_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandLine cl;
  std::ifstream script_file;
  std::istringstream no_script;
  std::istream* script = &no_script;
  const auto usage_error = [&](const std::exception& e) {
    err << kTool << message_line(e.what()) << " (" << kUsage << ")\n";
    return kExitUsage;
  };
  try {
    cl = parse_command_line(args);
    if (cl.help) {
      out << kUsage << "\n\n" << kHelp;
      return kExitEnded;
    }
    if (cl.version) {
      out << version_line() << '\n';
      return kExitEnded;
    }
    if (const std::optional<std::string> clash = clashing_paths(run_paths(cl))) throw UsageError(*clash);
    if (cl.keys) script = &open_key_script(*cl.keys, in, script_file);
  } catch (const std::exception& e) {
    return usage_error(e);
  }
  KeyScriptReader keys(*script);

  try {
    SnapshotSinks sinks;
    std::vector<font::PsfFont> fonts;
    if (cl.png || cl.gif || cl.webp) {
      const std::vector<std::filesystem::path> given(cl.fonts.begin(), cl.fonts.end());
      fonts = font::load_console_fonts(cl.adapter.look().geometry().cell_lines, given);
    }
    std::unique_ptr<PngDirectory> pictures;
    if (cl.png) {
      pictures = std::make_unique<PngDirectory>(*cl.png, fonts, cl.adapter, cl.cursor);
      sinks.add(pictures.get());
    }
    std::unique_ptr<GifWriter> gif;
    if (cl.gif) gif = std::make_unique<GifWriter>(*cl.gif, fonts, cl.adapter, cl.cursor);
    std::unique_ptr<WebpWriter> webp;
    if (cl.webp) webp = std::make_unique<WebpWriter>(*cl.webp, fonts, cl.adapter, cl.cursor);
    std::unique_ptr<SnapshotDirectory> dir;
    if (cl.snapshots) {
      dir = std::make_unique<SnapshotDirectory>(*cl.snapshots);
      sinks.add(dir.get());
    }
    std::unique_ptr<CastFile> cast;
    if (cl.cast) {
      cast = std::make_unique<CastFile>(*cl.cast, "Vitrine demo (" + std::string(cl.adapter.profile.name) + ")",
                                        cl.adapter.look());
    }
    const FrameSinks frames{cast ? &*cast->writer : nullptr, gif.get(), webp.get()};
    const auto key_delay = std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(cl.key_delay));
    const RunResult result = run_demo_headless(cl.adapter.profile, keys, sinks, frames, cl.mouse, key_delay);
    if (script->bad()) return usage_error(UsageError(unreadable_script(*cl.keys, "read error")));
    if (!dir) {
      out << kTool << summary(result) << '\n';
    } else if (result.end == RunEnd::kKeysRanOut) {
      err << kTool << "the key script ran out while the program waited for a key\n";
    }
    return result.end == RunEnd::kEnded ? kExitEnded : kExitKeysRanOut;
  } catch (const KeyScriptError& e) {
    // A script judged as it plays stopped before its bad token; the
    // outputs hold the run up to there.
    return usage_error(e);
  } catch (const std::exception& e) {
    err << kTool << message_line(e.what()) << '\n';
    return kExitFailed;
  }
}

}  // namespace vitrine::headless
