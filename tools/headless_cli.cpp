/*
 * Runs the demonstration without a screen from a command line and writes the recordings asked for.
 * headless_main works in two stages: the first reads the options, compares the paths and opens the
 * key script, and its failures are usage errors met before any output is created. The second
 * builds the writers, hands them to the run as snapshot or frame sinks, and turns its result or
 * exception into the exit status. The sinks hold plain pointers, so the writers stay owned by
 * headless_main until the run is over.
 */
#include "tools/headless_cli.hpp"
#include "tools/command_line.hpp"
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
// In seconds. The error text of key_delay_seconds spells out the same limit, so the two change
// together.
constexpr double kLongestKeyDelay = 3600;

// The recording file and its writer, which names it in errors. What was
// written of it goes when writing it fails.
struct CastFile {
  CastFile(const std::string& path, std::string_view title, const Look& look) : path(path), stream(open(path)) {
    try {
      writer.emplace(stream, title, path, look);
    } catch (const OutputError&) {
      // A constructor that throws gets no destructor call, so the file just created is removed
      // here.
      remove_partial_output(path);
      throw;
    }
  }
  ~CastFile() {
    // The members still exist while this body runs, so the stream's state can be asked. A failed
    // write leaves it false.
    if (!stream) remove_partial_output(path);
  }

  static std::ofstream open(const std::string& path) {
    // A failed open need not set errno, and an old value would then give a false reason.
    errno = 0;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw OutputError(output_message("cannot write", path, system_reason(errno, "cannot open it")));
    return f;
  }

  std::string path;
  std::ofstream stream;
  // Optional so that it can be built in the constructor's body, where its exception can be caught.
  // It is declared after `stream`, which it writes to, and so is destroyed before it.
  std::optional<AsciicastWriter> writer;
};

using programs::add_value;
using programs::add_values;
using programs::help_page;
using programs::parse_arguments;

std::string unreadable_script(const std::string& source, const std::string& why) {
  // Standard input has no path to quote, and `why` is left out.
  if (source == "-") return "cannot read the key script from standard input";
  return "cannot read key script " + quoted_input(source, kPathLimit) + ": " + why;
}

// The stream of the script at `source`: `in` for "-", else `file` opened
// on it. A regular file is read through once first, holding nothing, so
// that a bad token in it is a usage error before anything is written;
// any other is judged as it plays. Throws UsageError or KeyScriptError.
std::istream& open_key_script(const std::string& source, std::istream& in, std::ifstream& file) {
  // Standard input cannot be counted on to rewind, so it is not read through in advance.
  if (source == "-") return in;
  const auto unreadable = [&](const std::string& why) { return UsageError(unreadable_script(source, why)); };
  std::error_code ec;
  // Asked before opening, because on Linux a directory can open and fail only when it is read. The
  // `ec` form reports failure without throwing.
  if (std::filesystem::is_directory(source, ec)) throw unreadable("it is a directory");
  errno = 0;
  file.open(source, std::ios::binary);
  if (!file) throw unreadable(errno ? std::strerror(errno) : "cannot open it");
  // A pipe gives its contents once, so reading it through here would leave nothing for the run.
  if (!std::filesystem::is_regular_file(source, ec)) return file;
  KeyScriptReader check(file);
  // The tokens themselves are dropped. The loop is there for the KeyScriptError that a bad one
  // throws, which headless_main's first stage turns into a usage error.
  while (check.next()) {
  }
  // bad() means a read error; plain end of file does not set it.
  if (file.bad()) throw unreadable(errno ? std::strerror(errno) : "read error");
  // Reading to the end leaves the stream failed, and seekg does nothing on a failed stream, so the
  // state is cleared first.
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
  // Also true when --keys was not given, but `add` skips an option without a path.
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
double key_delay_seconds(std::string_view value, const std::string& place) {
  const std::string text(value);
  char* end = nullptr;
  errno = 0;
  // strtod needs a terminated string, hence the copy. Empty text becomes -1, which the range check
  // refuses before `end`, still null, is compared.
  const double seconds = text.empty() ? -1 : std::strtod(text.c_str(), &end);
  // errno catches overflow such as "1e999", the comparison with `end` catches trailing text such
  // as "2s", and `seconds != seconds` is true only for NaN, which passes both range checks.
  if (errno || seconds < 0 || seconds > kLongestKeyDelay || end != text.c_str() + text.size() || seconds != seconds) {
    throw UsageError("option --key-delay needs seconds from 0 to 3600, not " + quoted_input(value) + place);
  }
  return seconds;
}

// One line for the user's terminal, whatever the message quotes.
std::string message_line(std::string_view message) {
  constexpr size_t kLongest = 1000;
  // Cut before it is made printable, so a huge message is not converted whole: of 1200 bytes the
  // first 1000 are kept and "..." marks the cut.
  std::string line = printable(message.substr(0, kLongest));
  if (message.size() > kLongest) line += "...";
  return line;
}

// `time` is in nanoseconds, so 2500000000 prints as 2.500 s. snprintf keeps the line within its
// buffer.
std::string summary(const RunResult& r) {
  char line[160];
  std::snprintf(line, sizeof line, "%d snapshots, %.3f s of virtual time, %s", r.snapshots,
                static_cast<double>(r.time) / 1e9,
                r.end == RunEnd::kEnded ? "the program ended by itself"
                                        : "the key script ran out while the program waited for a key");
  return line;
}

}  // namespace

namespace {

// The options' values as CLI11 reads them.
struct OptionValues {
  std::string keys, snapshots, adapter, phosphor, cast, png, gif, webp, key_delay;
  std::vector<std::string> fonts;
  bool mouse = false, no_cursor = false, version = false;
};

// The program's options, each read into `v`, and its help page's words.
void declare_options(CLI::App& app, OptionValues& v) {
  app.description(
      "Runs the Vitrine demonstration on an emulated PC with no screen, on\n"
      "virtual time, and records its screen at every pause, key wait and the end.\n");
  add_value(app, "--keys", v.keys, "FILE",
            "a key script: tokens such as down, enter, esc, f1, x, separated by white space, read as the "
            "program asks for keys; - for standard input; click:ROW,COL, press:ROW,COL and release:ROW,COL "
            "are the mouse's left button");
  add_value(app, "--snapshots", v.snapshots, "DIR", "write index.tsv and NNNN.bin (page 0) of each snapshot");
  add_value(app, "--adapter", v.adapter, "NAME",
            "the display adapter: cga, ega, vga (the default) or mda, the monochrome display");
  add_value(app, "--phosphor", v.phosphor, "NAME",
            "the monochrome display's colour: green (the default), amber or white; with --adapter mda");
  app.add_flag("--mouse", v.mouse, "the menus take the script's clicks too");
  add_value(app, "--cast", v.cast, "FILE", "record the run as an asciicast, timed by the emulated clock");
  add_value(app, "--png", v.png, "DIR", "draw each snapshot as DIR/NNNN.png in the adapter's look");
  add_value(app, "--gif", v.gif, "FILE",
            "record the run as an animated GIF of those pictures, at the emulated times (hundredths of a second)");
  add_value(app, "--webp", v.webp, "FILE", "the same as a lossless animated WebP (milliseconds)");
  add_values(app, "--font", v.fonts, "FILE", "a PSF console font for the pictures, preferred first");
  app.add_flag("--no-cursor", v.no_cursor, "draw the pictures without the cursor");
  add_value(app, "--key-delay", v.key_delay, "SECONDS",
            "type each key that long after the program began to wait for it (0.8 with --gif or --webp, else 0)");
  app.add_flag("--version", v.version, "show the version and exit");
  app.footer(
      "Exit status: 0 the program ended, 1 an output could not be written (what this run\n"
      "wrote of it is removed), 2 a usage error, 3 the keys ran out while the program\n"
      "waited for one. Without --snapshots, one line sums up the run. See vitrine-headless(1).");
}

// Option `name`'s value, where given.
std::optional<std::string> given(const CLI::App& app, const char* name, const std::string& value) {
  // An option with an empty value gives an empty string, not nullopt, so that parse_command_line
  // can refuse it by name.
  return app.count(name) ? std::optional(value) : std::nullopt;
}

// Where the last value of option `name` stood, for messages.
std::string value_place(std::span<const std::string_view> args, std::string_view name) {
  size_t at = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name) at = i + 1;
    if (args[i].starts_with(std::string(name) + "=")) at = i;
  }
  return programs::argument_place(at);
}

}  // namespace

std::string help_text() {
  CLI::App app{"", "vitrine-headless"};
  // Nothing is parsed here; the values only give the declarations something to refer to.
  OptionValues values;
  declare_options(app, values);
  return help_page(app);
}

std::string version_line() { return std::string("vitrine-headless ") + VITRINE_VERSION; }

// The checks run in a fixed order and the first failure throws. They are not skipped for --help or
// --version, so "--help --no-cursor" is still a usage error.
CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine cl;
  CLI::App app{"", "vitrine-headless"};
  OptionValues v;
  declare_options(app, v);
  try {
    cl.help = parse_arguments(app, args, true);
  } catch (const programs::UsageError& e) {
    throw UsageError(e.what());
  }
  cl.version = v.version;
  cl.mouse = v.mouse;
  cl.keys = given(app, "--keys", v.keys);
  cl.snapshots = given(app, "--snapshots", v.snapshots);
  cl.cast = given(app, "--cast", v.cast);
  cl.png = given(app, "--png", v.png);
  cl.gif = given(app, "--gif", v.gif);
  cl.webp = given(app, "--webp", v.webp);
  cl.fonts = v.fonts;
  try {
    choose_adapter(cl.adapter, given(app, "--adapter", v.adapter), given(app, "--phosphor", v.phosphor),
                   value_place(args, "--adapter"), value_place(args, "--phosphor"));
  } catch (const AdapterOptionError& e) {
    throw UsageError(e.what());
  }
  // The picture options --no-cursor and --font are refused when no output would use them.
  const bool pictures = cl.png || cl.gif || cl.webp;
  if (v.no_cursor && !pictures) throw UsageError("option --no-cursor needs --png, --gif or --webp");
  cl.cursor = !v.no_cursor;
  if (cl.snapshots && cl.snapshots->empty()) throw UsageError("option --snapshots needs a directory");
  if (cl.png && cl.png->empty()) throw UsageError("option --png needs a directory");
  if (cl.cast && cl.cast->empty()) throw UsageError("option --cast needs a file");
  if (cl.gif && cl.gif->empty()) throw UsageError("option --gif needs a file");
  if (cl.webp && cl.webp->empty()) throw UsageError("option --webp needs a file");
  if (!cl.fonts.empty() && !pictures) throw UsageError("option --font needs --png, --gif or --webp");
  // A delay given by the user wins, even 0 with --gif. Otherwise an animated recording gets its
  // own default, and the rest, --png included, wait 0 seconds.
  cl.key_delay = app.count("--key-delay") ? key_delay_seconds(v.key_delay, value_place(args, "--key-delay"))
                 : cl.gif || cl.webp      ? std::chrono::duration<double>(kRecordingKeyDelay).count()
                                          : 0;
  for (const std::string& f : cl.fonts) {
    // The list keeps every --font, so an empty name anywhere in it counts.
    if (f.empty()) throw UsageError("option --font needs a file");
  }
  return cl;
}

// The streams are parameters, so callers can supply their own in place of the standard ones.
// Exceptions derived from std::exception are turned into a message on `err` and an exit status.
int headless_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandLine cl;
  // Declared outside the try block because `script` may point to it for the whole run.
  std::ifstream script_file;
  std::istringstream no_script;
  // Without --keys the script is an empty stream: the run ends at the first key the program waits
  // for.
  std::istream* script = &no_script;
  const auto usage_error = [&](const std::exception& e) {
    err << kTool << message_line(e.what()) << " (" << kUsage << ")\n";
    return kExitUsage;
  };
  try {
    cl = parse_command_line(args);
    // Asked before --version, so help wins when both are given.
    if (cl.help) {
      out << help_text();
      return kExitEnded;
    }
    if (cl.version) {
      out << version_line() << '\n';
      return kExitEnded;
    }
    // Must come before any writer is made, since opening an output could already destroy an input
    // of the same name.
    if (const std::optional<std::string> clash = clashing_paths(run_paths(cl))) throw UsageError(*clash);
    if (cl.keys) script = &open_key_script(*cl.keys, in, script_file);
  } catch (const std::exception& e) {
    return usage_error(e);
  }
  KeyScriptReader keys(*script);

  try {
    SnapshotSinks sinks;
    // Declared before the writers that are built from it, so it is destroyed after them.
    std::vector<font::PsfFont> fonts;
    if (cl.png || cl.gif || cl.webp) {
      const std::vector<std::filesystem::path> given(cl.fonts.begin(), cl.fonts.end());
      // The fonts have to match the cell height of the adapter's look, so they are loaded for that
      // height and only when pictures are drawn.
      fonts = font::load_console_fonts(cl.adapter.look().geometry().cell_lines, given);
    }
    std::unique_ptr<PngDirectory> pictures;
    if (cl.png) {
      pictures = std::make_unique<PngDirectory>(*cl.png, fonts, cl.adapter, cl.cursor);
      sinks.add(pictures.get());
    }
    std::unique_ptr<GifWriter> gif;
    // The GIF and WebP writers follow the frames of the run, not its snapshots, so they are handed
    // over in `frames` below.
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
    // A null pointer stands for a recording that was not asked for. `&*` reaches the writer inside
    // its optional, which CastFile's constructor has filled.
    const FrameSinks frames{cast ? &*cast->writer : nullptr, gif.get(), webp.get()};
    // Rounded and not cut off, because a decimal such as 0.8 has no exact binary value and should
    // still give 800000000 ns.
    const auto key_delay = std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(cl.key_delay));
    const RunResult result = run_demo_headless(cl.adapter.profile, keys, sinks, frames, cl.mouse, key_delay);
    // A read error may look like the end of the script, so the stream is asked after the run. An
    // empty string stream has no read errors, so `cl.keys` is set here.
    if (script->bad()) return usage_error(UsageError(unreadable_script(*cl.keys, "read error")));
    // With --snapshots nothing goes to `out`, and only keys running out is worth a line, on `err`.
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
    // The KeyScriptError handler stands first, so what arrives here is another failure, such as an
    // output that could not be written.
    err << kTool << message_line(e.what()) << '\n';
    return kExitFailed;
  }
}

}  // namespace vitrine::headless
