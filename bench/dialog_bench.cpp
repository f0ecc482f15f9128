// The dialogs on the headless machine: real time per key of a scrolling
// list of 32,767 items, near its start and near its end, and what a list
// allocates beside its items.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "vitrine/vitrine.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vitrine {
namespace {

std::vector<std::string> numbered(int n) {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

const std::vector<std::string>& big_list() {
  static const std::vector<std::string> items = numbered(INT16_MAX);
  return items;
}

// Hands the list one key per poll, the two keys by turns, while the
// benchmark runs; then Esc.
class KeyPump : public VirtualPC {
 public:
  KeyPump(benchmark::State& state, Key a, Key b) : state_(state), keys_{a, b} {}

 protected:
  void keyboard_idle(Machine& pc) override {
    pc.keyboard().push(state_.KeepRunning() ? keys_[turn_++ % 2] : keys::kEsc);
  }

 private:
  benchmark::State& state_;
  Key keys_[2];
  int turn_ = 0;
};

// One key of the list: PgDn and PgUp by turns (each rewrites the window's
// rows) or Down and Up (the bar alone), from item range(0).
void BM_ListKey(benchmark::State& state) {
  const bool paging = state.range(1) != 0;
  KeyPump pc(state, paging ? keys::kPageDown : keys::kDown, paging ? keys::kPageUp : keys::kUp);
  const PickList list{.items = big_list(),
                      .row = 2,
                      .col = 20,
                      .rows = 18,
                      .width = 40,
                      .default_item = static_cast<int16_t>(state.range(0))};
  list.run();
  state.SetLabel(paging ? "PgDn, PgUp" : "Down, Up");
}
BENCHMARK(BM_ListKey)->Args({1, 1})->Args({INT16_MAX - 16, 1})->Args({2, 0})->Args({INT16_MAX - 1, 0});

// The heap in use while a list of n items waits, beside its items: the
// same for 300 items as for 32,767 (glibc's count of bytes in use).
int64_t heap_in_use() {
#ifdef __GLIBC__
  return static_cast<int64_t>(mallinfo2().uordblks);
#else
  return 0;
#endif
}

class HeapAtWait : public VirtualPC {
 public:
  int64_t in_use = 0;

 protected:
  void keyboard_idle(Machine& pc) override {
    in_use = heap_in_use();
    pc.keyboard().push(keys::kEnter);
  }
};

void BM_ListMemoryBesideItsItems(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const PickList list{.items = numbered(n), .default_item = static_cast<int16_t>(n)};  // the items, once
  int64_t beside = 0;
  for (auto _ : state) {
    HeapAtWait pc;
    const int64_t before = heap_in_use();
    benchmark::DoNotOptimize(list.run());
    beside = pc.in_use - before;
  }
  state.counters["items"] = n;
  state.counters["heap_beside_items_B"] = static_cast<double>(beside);
}
BENCHMARK(BM_ListMemoryBesideItsItems)->Arg(300)->Arg(INT16_MAX);

// One character typed into an input line and taken out again, at the end
// of a text of range(0) characters.
void BM_InputLineKey(benchmark::State& state) {
  KeyPump pc(state, Key::ordinary('x'), keys::kBackspace);
  InputLine{.row = 12,
            .col = 20,
            .width = 40,
            .max_length = INT16_MAX,
            .text = std::string(static_cast<size_t>(state.range(0)), 'a')}
      .run();
}
BENCHMARK(BM_InputLineKey)->Arg(10)->Arg(30000);

}  // namespace
}  // namespace vitrine
