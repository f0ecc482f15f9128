/*
 * Runs the demo with a scripted keyboard and cuts the recorded snapshots into the stretches
 * between key waits, which the tests address by key number.
 */
#include "tests/demo/tour.hpp"

#include <stdexcept>

#include "tools/demo_run.hpp"
#include "vitrine/headless/key_script.hpp"

namespace vitrine::demo_test {

const Snapshot& Tour::key_wait(size_t k) const {
  size_t seen = 0;
  for (const Snapshot& s : shots) {
    // The && lets seen count key waits alone. For k = 1 the first wait compares 0 and the second
    // compares 1 and is returned, as a reference into shots.
    if (s.reason == "key" && seen++ == k) return s;
  }
  throw std::out_of_range("no key wait " + std::to_string(k));
}

std::vector<Snapshot> Tour::after_key(int k) const {
  std::vector<Snapshot> out;
  int waits = 0;
  for (const Snapshot& s : shots) {
    if (s.reason == "key") {
      // The wait that ends the stretch stops the loop. A k past the last wait gives an empty list,
      // where key_wait would throw.
      if (waits == k + 1) break;
      ++waits;
      continue;
    }
    if (waits == k + 1) out.push_back(s);
  }
  return out;
}

std::vector<std::string> Tour::reasons(int k) const { return reasons_of(after_key(k)); }

Tour play(std::string_view script, const DisplayProfile& profile) {
  headless::SnapshotRecorder recorder;
  Tour t;
  t.result = headless::run_demo_headless(profile, headless::parse_key_script(script), recorder);
  t.shots = std::move(recorder.snapshots);
  return t;
}

std::vector<std::string> reasons_of(const std::vector<Snapshot>& shots) {
  std::vector<std::string> out;
  for (const Snapshot& s : shots) out.push_back(s.reason);
  return out;
}

int bar_item(const Snapshot& s, int first_row, int items) {
  int found = 0;
  for (int i = 1; i <= items; ++i) {
    if (all_attr(s, first_row + i - 1, 21, 1, 38, 112)) {
      // -1 can't be mistaken for an item, as items count from 1, or for 0.
      if (found != 0) return -1;  // two bars
      found = i;
    }
  }
  return found;
}

}  // namespace vitrine::demo_test
