#pragma once

// Plays the demonstration headless with a key script and keeps every
// snapshot, for tests that check the screens the program waits on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/screen_text.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/machine/display_profile.hpp"

namespace vitrine::demo_test {

using headless::Snapshot;

struct Tour {
  headless::RunResult result;
  std::vector<Snapshot> shots;

  // The k-th wait for a key (from 0): the screen just before the k-th key
  // of the script was pressed.
  const Snapshot& key_wait(size_t k) const;
  // The snapshots after key wait k up to the next key wait or the end
  // (without it); k = -1 gives those before the first key wait.
  std::vector<Snapshot> after_key(int k) const;
  std::vector<std::string> reasons(int k) const;
  const Snapshot& last() const { return shots.back(); }
};

Tour play(std::string_view script, const DisplayProfile& profile = kVga);

// The reasons of these snapshots, in order.
std::vector<std::string> reasons_of(const std::vector<Snapshot>& shots);

using test::all_attr;
using test::all_blank;
using test::glyph_rows;
using test::Rows;

// The item under a menu's bar: the item rows start at `first_row`, the bar
// is attribute 112 from column 21 to 58 (0 when no item has it).
int bar_item(const Snapshot& s, int first_row, int items);

}  // namespace vitrine::demo_test
