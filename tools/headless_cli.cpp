#include "tools/headless_cli.hpp"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "tools/headless_runner.hpp"
#include "tools/key_script.hpp"
#include "tools/snapshot_directory.hpp"

namespace vitrine::headless {
namespace {

constexpr std::string_view kTool = "vitrine-headless: ";

// Without a directory only the summary is wanted.
class NoSink : public SnapshotSink {
 public:
  void take(const Snapshot&) override {}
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
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      cl.help = true;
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
  }
  if (adapter) {
    const std::optional<DisplayProfile> profile = profile_named(*adapter);
    if (!profile) throw UsageError("unknown adapter '" + *adapter + "' (cga, ega, vga or mda)");
    cl.profile = *profile;
  }
  if (cl.snapshots && cl.snapshots->empty()) throw UsageError("option --snapshots needs a directory");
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
    NoSink no_sink;
    std::unique_ptr<SnapshotDirectory> dir;
    if (cl.snapshots) dir = std::make_unique<SnapshotDirectory>(*cl.snapshots);
    SnapshotSink& sink = dir ? static_cast<SnapshotSink&>(*dir) : no_sink;
    const RunResult result = run_demo_headless(cl.profile, std::move(keys), sink);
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
