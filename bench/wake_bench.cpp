// A key's way through the host's sleep, without the host's own work: a
// key typed into a pseudo-terminal, read by a thread asleep on it, one
// byte written back; from the key's write to the byte read back. Three
// readers, each on a terminal of its own, sleep in the three ways, and the
// keys go to them by turns, so that the machine's load is theirs alike;
// between keys the readers sleep a millisecond, as between typed keys.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vitrine/terminal/internal/input_wait.hpp"
#include "vitrine/terminal/internal/signal_guard.hpp"

namespace vitrine {
namespace {

// As the Linux host slept before (the wait, the read, a look for more),
// as it sleeps now (the read that a noted signal ends), and as cat does.
enum class Sleep { kWaitThenRead, kAsleepInRead, kPlainRead };
constexpr std::array kWays{Sleep::kWaitThenRead, Sleep::kAsleepInRead, Sleep::kPlainRead};
constexpr std::array kNames{"wait_then_read", "asleep_in_read", "cat"};

// A raw pseudo-terminal, with a second file of its own for the reader.
struct Pty {
  int master = -1, terminal = -1, own = -1;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    own = open(ptsname(master), O_RDONLY | O_NOCTTY);
    termios modes{};
    tcgetattr(terminal, &modes);
    cfmakeraw(&modes);
    tcsetattr(terminal, TCSANOW, &modes);
  }
  ~Pty() {
    for (int fd : {own, terminal, master}) close(fd);
  }
};

// One reader: answers each key with one byte until `over`.
class Reader {
 public:
  Reader(Sleep how, SignalGuard& guard) : thread_([this, how, &guard] { run(how, guard); }) {}
  ~Reader() {
    over_ = true;
    [[maybe_unused]] const ssize_t last = write(pty_.master, "x", 1);  // its last wake-up
    thread_.join();
  }
  int master() const { return pty_.master; }

 private:
  void run(Sleep how, SignalGuard& guard) {
    InputWait wait(pty_.terminal, guard.wake_fd());
    std::array<char, 16> buf;
    while (!over_) {
      ssize_t n = 0;
      switch (how) {
        case Sleep::kWaitThenRead:
          if (!wait.until(kNever).input) continue;
          n = read(pty_.terminal, buf.data(), buf.size());
          benchmark::DoNotOptimize(wait.input_now());
          break;
        case Sleep::kAsleepInRead:
          n = guard.read_or_wake(pty_.own, buf.data(), buf.size());
          break;
        case Sleep::kPlainRead:
          n = read(pty_.terminal, buf.data(), buf.size());
          break;
      }
      if (n > 0 && write(pty_.terminal, "!", 1) != 1) return;
    }
  }

  Pty pty_;
  std::atomic<bool> over_{false};
  std::thread thread_;
};

void BM_KeyThroughTheSleep(benchmark::State& state) {
  SignalGuard guard;
  std::vector<std::unique_ptr<Reader>> readers;
  for (const Sleep how : kWays) readers.push_back(std::make_unique<Reader>(how, guard));
  std::array<std::vector<double>, kWays.size()> took;
  size_t turn = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t way = turn++ % kWays.size();
    char back = 0;
    const auto start = std::chrono::steady_clock::now();
    if (write(readers[way]->master(), "\x1bOB", 3) != 3 || read(readers[way]->master(), &back, 1) != 1) {
      state.SkipWithError("the pseudo-terminal failed");
      break;
    }
    took[way].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetIterationTime(took[way].back());
  }
  // Each way's median and 99th percentile, in microseconds.
  for (size_t way = 0; way < kWays.size(); ++way) {
    std::vector<double>& t = took[way];
    if (t.empty()) continue;
    std::sort(t.begin(), t.end());
    state.counters[std::string(kNames[way]) + "_median_us"] = t[t.size() / 2] * 1e6;
    state.counters[std::string(kNames[way]) + "_p99_us"] = t[t.size() * 99 / 100] * 1e6;
  }
}
BENCHMARK(BM_KeyThroughTheSleep)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vitrine
