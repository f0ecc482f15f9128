#include "bench/terminal_workloads.hpp"

#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "demo/shows.hpp"
#include "vitrine/dialog/input_line.hpp"
#include "vitrine/dialog/pick_list.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/machine/virtual_pc.hpp"
#include "vitrine/menu/menu.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine::bench {
namespace {

// Light shade in black on each of the eight backgrounds, so that every
// pass of the cascade changes what is shown.
void colour_bands() {
  for (int16_t back = 0; back < 8; ++back) {
    const int16_t top = static_cast<int16_t>(1 + back * 25 / 8);
    const int16_t rows = static_cast<int16_t>((back + 1) * 25 / 8 - back * 25 / 8);
    QFILL(top, 1, rows, 80, 176, FNATTR(0, back));
  }
}

const Menu kBenchMenu{
    .items = {"First Item", "Second Item", "Third Item", "Fourth Item", "Exit"},
    .title = "[ MENU ]",
};

// A list of 32,767 items, its bar in the middle of it.
const std::vector<std::string>& bench_items() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> out;
    for (int i = 1; i <= INT16_MAX; ++i) out.push_back("Item " + std::to_string(i));
    return out;
  }();
  return items;
}

void grey_screen() {
  PORTOUT(kColourSelectPort, 7);
  QFILL(1, 1, 25, 80, 32, FNATTR(0, 7));
}

Nanos cpu_time() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto ns = [](const timeval& t) { return static_cast<Nanos>(t.tv_sec) * kNanosPerSecond + t.tv_usec * 1000; };
  return ns(r.ru_utime) + ns(r.ru_stime);
}

Nanos steady_now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::optional<Workload> workload_named(std::string_view name) {
  if (name == "cascade") return Workload{name, colour_bands, demo::colour_cascade, {}};
  if (name == "delay") return Workload{name, [] {}, [] { DELAY(10); }, {}};
  if (name == "menu") return Workload{name, grey_screen, [] { kBenchMenu.run(); }, {keys::kEsc}};
  if (name == "input") {
    return Workload{
        name, grey_screen, [] { InputLine{.row = 12, .col = 20, .width = 40, .text = "Ada"}.run(); }, {keys::kEsc}};
  }
  if (name == "list") {
    return Workload{
        name, grey_screen, [] { PickList{.items = bench_items(), .default_item = 16000}.run(); }, {keys::kEsc}};
  }
  if (name == "demo") return Workload{name, demo::reset_program_state, demo::run_demo, {keys::kEsc}};
  return std::nullopt;
}

WorkloadTimes time_workload(const Workload& w) {
  w.set_up();
  Machine& pc = current_pc();
  // From one frame shown to another: the host has the wall clock in step
  // with the machine's at frame ends, not in between.
  // The frame end's own time, since the host may carry the clock a little
  // past it into the vertical blank.
  const auto to_frame_end = [&pc] {
    const Nanos end = pc.timing().next_vblank_start(pc.now());
    pc.advance_to(end);
    return end;
  };
  const Nanos first = to_frame_end();
  const WorkloadTimes start{steady_now(), first, cpu_time()};
  w.run();
  const Nanos last = to_frame_end();
  return {steady_now() - start.wall, last - start.emulated, cpu_time() - start.cpu};
}

WorkloadTimes time_headless(const Workload& w, const DisplayProfile& profile) {
  VirtualPC pc(profile);
  for (const Key key : w.headless_keys) pc.queue(key);
  return time_workload(w);
}

}  // namespace vitrine::bench
