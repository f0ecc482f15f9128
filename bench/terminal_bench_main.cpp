// vitrine-bench-terminal: one workload in the terminal host, for the
// measuring script, which reads what it took from the report file.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bench/naive_terminal.hpp"
#include "bench/terminal_workloads.hpp"
#include "vitrine/display/run_hosted.hpp"
#include "vitrine/terminal/run_in_terminal.hpp"

namespace {

constexpr const char* kUsage =
    "usage: vitrine-bench-terminal cascade|delay|menu|input|list|demo [--host paced|naive]\n"
    "       [--adapter cga|ega|vga|mda] [--report FILE] [--headless]";

// The string views are printed with explicit lengths, since they need not end in a null. The line
// is cut at 511 characters, and names go in without JSON escaping.
std::string report(std::string_view host, const vitrine::bench::Workload& w, const vitrine::DisplayProfile& profile,
                   const vitrine::bench::WorkloadTimes& t, const vitrine::bench::WorkloadTimes& predicted) {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"workload\": \"%.*s\", \"adapter\": \"%.*s\", \"host\": \"%.*s\", \"wall_ns\": %lld, "
                "\"emulated_ns\": %lld, \"cpu_ns\": %lld, \"predicted_ns\": %lld}\n",
                static_cast<int>(w.name.size()), w.name.data(), static_cast<int>(profile.name.size()),
                profile.name.data(), static_cast<int>(host.size()), host.data(), static_cast<long long>(t.wall),
                static_cast<long long>(t.emulated), static_cast<long long>(t.cpu),
                static_cast<long long>(predicted.emulated));
  return line;
}

// An empty path means stdout, which is flushed but left open; a named file is overwritten. The
// flush or close result is returned because buffered output may fail only then.
bool write_report(const std::string& path, const std::string& text) {
  FILE* f = path.empty() ? stdout : std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  std::fputs(text.c_str(), f);
  return f == stdout ? std::fflush(f) == 0 : std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vitrine;
  using namespace vitrine::bench;
  std::optional<Workload> workload;
  std::string host = "paced";
  bool headless = false;
  DisplayProfile profile = kVga;
  std::string report_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option whose value is missing or unknown falls through to the workload lookup. With
    // "--host fast", "--host" names no workload either, so the usage text is printed and the exit
    // status is 2.
    if (arg == "--host" && i + 1 < argc &&
        (argv[i + 1] == std::string_view("paced") || argv[i + 1] == std::string_view("naive"))) {
      host = argv[++i];
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--adapter" && i + 1 < argc && profile_named(argv[i + 1])) {
      profile = *profile_named(argv[++i]);
    } else if (arg == "--report" && i + 1 < argc) {
      report_path = argv[++i];
    } else if (!workload && (workload = workload_named(arg))) {
    } else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 2;
    }
  }
  if (!workload) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }

  // Run before any host takes the terminal, on a headless machine that is gone when the call
  // returns. With --headless these times fill both the measured and the predicted fields.
  const WorkloadTimes predicted = time_headless(*workload, profile);
  if (headless) return write_report(report_path, report("headless", *workload, profile, predicted, predicted)) ? 0 : 1;

  WorkloadTimes measured;
  // Timing has to happen inside the host, because time_workload works on the current PC that the
  // host provides. The result comes back through the captured variable.
  const auto program = [&] { measured = time_workload(*workload); };
  const int status = host == "naive"
                         ? run_hosted("vitrine-bench-terminal", program, profile, [] { return std::make_unique<NaiveHost>(); })
                         : run_in_terminal("vitrine-bench-terminal", program, profile);
  // A failed host run passes its status on and writes no report, as the measured times may not
  // have been filled in.
  if (status != 0) return status;
  return write_report(report_path, report(host, *workload, profile, measured, predicted)) ? 0 : 1;
}
