#include "tools/headless_cli.hpp"
#include "tools/demo_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/recording/asciicast_writer.hpp"
#include "tools/recording/png_directory.hpp"
#include "tools/recording/psf_font.hpp"
#include "tools/runner/headless_runner.hpp"
#include "tools/runner/key_script.hpp"
#include "tools/runner/snapshot_directory.hpp"

namespace vitrine::headless {
namespace {

constexpr std::string_view kTool = "vitrine-headless: ";

// Hands each snapshot to every sink asked for, if any.
class SnapshotSinks : public SnapshotSink {
 public:
  void add(SnapshotSink& sink) { sinks_.push_back(&sink); }
  void take(const Snapshot& snapshot) override {
    for (SnapshotSink* sink : sinks_) sink->take(snapshot);
  }

 private:
  std::vector<SnapshotSink*> sinks_;
};

// The recording file and its writer, which names it in errors.
struct CastFile {
  CastFile(const std::string& path, std::string_view title, const Look& look)
      : stream(open(path)), writer(stream, title, "'" + path + "'", look) {}

  static std::ofstream open(const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw RecordingWriteError("cannot write '" + path + "': " + std::strerror(errno));
    return f;
  }

  std::ofstream stream;
  AsciicastWriter writer;
};

void set_once(std::optional<std::string>& slot, std::string_view option, std::string_view value) {
  if (slot) throw UsageError("option " + std::string(option) + " given twice");
  slot = std::string(value);
}

std::string read_key_script(const std::string& source, std::istream& in) {
  if (source == "-") {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ifstream file(source, std::ios::binary);
  if (!file) throw UsageError("cannot read key script '" + source + "'");
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw UsageError("cannot read key script '" + source + "'");
  return text.str();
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

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine cl;
  std::optional<std::string> adapter;
  std::optional<std::string> phosphor;
  std::optional<std::string> font;  // each --font in turn
  bool no_cursor = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      cl.help = true;
      continue;
    }
    if (arg == "--no-cursor") {
      no_cursor = true;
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
    } else if (option == "--font") {
      slot = &font;
    } else if (arg.starts_with("-") && arg != "-") {
      throw UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      throw UsageError("unexpected argument '" + std::string(arg) + "'");
    }
    if (!value) {
      if (i + 1 == args.size()) throw UsageError("option " + std::string(option) + " needs a value");
      value = args[++i];
    }
    set_once(*slot, option, *value);
    if (slot == &font) cl.fonts.push_back(*std::exchange(font, std::nullopt));
  }
  if (adapter) {
    const std::optional<DisplayProfile> profile = profile_named(*adapter);
    if (!profile) throw UsageError("unknown adapter '" + *adapter + "' (cga, ega, vga or mda)");
    cl.profile = *profile;
  }
  if (phosphor) {
    const std::optional<Phosphor> p = phosphor_named(*phosphor);
    if (!p) throw UsageError("unknown phosphor '" + *phosphor + "' (green, amber or white)");
    if (!Look::of(cl.profile).monochrome()) throw UsageError("option --phosphor needs --adapter mda");
    cl.phosphor = *p;
  }
  if (no_cursor && !cl.png) throw UsageError("option --no-cursor needs --png");
  cl.cursor = !no_cursor;
  if (cl.snapshots && cl.snapshots->empty()) throw UsageError("option --snapshots needs a directory");
  if (cl.png && cl.png->empty()) throw UsageError("option --png needs a directory");
  if (cl.cast && cl.cast->empty()) throw UsageError("option --cast needs a file");
  if (!cl.fonts.empty() && !cl.png) throw UsageError("option --font needs --png");
  for (const std::string& f : cl.fonts) {
    if (f.empty()) throw UsageError("option --font needs a file");
  }
  return cl;
}

int headless_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandLine cl;
  std::vector<Key> keys;
  try {
    cl = parse_command_line(args);
    if (cl.help) {
      out << kUsage << '\n';
      return kExitEnded;
    }
    if (cl.keys) keys = parse_key_script(read_key_script(*cl.keys, in));
  } catch (const std::exception& e) {
    err << kTool << e.what() << " (" << kUsage << ")\n";
    return kExitUsage;
  }

  try {
    SnapshotSinks sinks;
    std::unique_ptr<PngDirectory> pictures;
    if (cl.png) {
      const std::vector<std::filesystem::path> given(cl.fonts.begin(), cl.fonts.end());
      std::vector<PsfFont> fonts;
      const int lines = cl.look().geometry().cell_lines;
      for (const std::filesystem::path& f : find_console_fonts(given, console_font_paths(lines))) {
        fonts.push_back(PsfFont::load(f));
      }
      pictures = std::make_unique<PngDirectory>(*cl.png, std::move(fonts), cl.profile, cl.phosphor, cl.cursor);
      sinks.add(*pictures);
    }
    std::unique_ptr<SnapshotDirectory> dir;
    if (cl.snapshots) {
      dir = std::make_unique<SnapshotDirectory>(*cl.snapshots);
      sinks.add(*dir);
    }
    std::unique_ptr<CastFile> cast;
    if (cl.cast) {
      cast = std::make_unique<CastFile>(*cl.cast, "Vitrine demo (" + std::string(cl.profile.name) + ")", cl.look());
    }
    const RunResult result = run_demo_headless(cl.profile, std::move(keys), sinks, cast ? &cast->writer : nullptr);
    if (!dir) {
      out << kTool << summary(result) << '\n';
    } else if (result.end == RunEnd::kKeysRanOut) {
      err << kTool << "the key script ran out while the program waited for a key\n";
    }
    return result.end == RunEnd::kEnded ? kExitEnded : kExitKeysRanOut;
  } catch (const std::exception& e) {
    err << kTool << e.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace vitrine::headless
