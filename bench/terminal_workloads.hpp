#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"

namespace vitrine::bench {

// A fixed piece of work for the terminal host, timed from the frame end
// before it to the frame end after it; the set-up before it is not.
struct Workload {
  std::string_view name;
  std::function<void()> set_up;
  std::function<void()> run;
  std::vector<Key> headless_keys;  // what ends it on the headless machine
};

// "cascade": the opening's 120 whole-screen RECOLOR passes over eight
// colour bands; "delay": DELAY(10); "menu": a main menu waiting for keys;
// "input": an input line, and "list": a list of 32,767 items, the same
// until Esc or Enter; "demo": the whole demonstration program.
std::optional<Workload> workload_named(std::string_view name);

// What one run of a workload took.
struct WorkloadTimes {
  Nanos wall = 0;      // steady clock
  Nanos emulated = 0;  // the machine's clock
  Nanos cpu = 0;       // user and system time of this process
};

// Runs the workload on the current PC.
WorkloadTimes time_workload(const Workload& w);

// The same on a fresh headless PC: what the profile predicts.
WorkloadTimes time_headless(const Workload& w, const DisplayProfile& profile);

}  // namespace vitrine::bench
