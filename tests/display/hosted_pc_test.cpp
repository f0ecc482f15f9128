/*
 * Runs a HostedPC and run_hosted on a fake host that is platform, input and output in one. The
 * host records what it is told: the machine attached, the last frame, the unread keys and how the
 * run ended. HostedPC is checked through its life from attach to close and destruction, and
 * run_hosted by its status, its stderr text and its report to the host.
 */
#include "vitrine/display/hosted_pc.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "vitrine/display/run_hosted.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/mouse_calls.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine {
namespace {

// A platform on a clock that moves only when it sleeps, keys typed at once.
class FakeHost final : public PlatformHost, public InputSource, public OutputPort {
 public:
  explicit FakeHost(int buttons = 0) : buttons_(buttons) {}

  InputSource& input() override { return *this; }
  OutputPort& output() override { return *this; }
  void attached(Machine& pc) override {
    attached_to = &pc;
    // Looked up inside the callback, so the test can tell that the machine was already installed
    // at this moment.
    current_then = &current_pc();
  }
  void detached(Machine& pc, const Frame& last) override {
    EXPECT_EQ(&pc, attached_to);
    last_char = last.page[0];
    // Counted here because the machine is still alive during the callback.
    unread = pc.keyboard().size();
    ++detaches;
  }
  void ended(std::string_view name, int status, const std::string& error) override {
    // The string belongs to the test, since run_hosted owns the host and the host may be gone when
    // the result is read.
    if (told) *told = std::string(name) + " " + std::to_string(status) + " " + error;
  }

  Nanos clock() override { return now_; }
  // True means input is ready. Otherwise the clock jumps to the deadline, and a wait without a
  // deadline throws, as no key could ever arrive to end it.
  bool wait_until(Nanos deadline, const KeyboardBuffer&) override {
    if (!typed.empty()) return true;
    if (deadline == kNever) throw std::runtime_error("no key");
    now_ = deadline;
    return false;
  }
  // A key leaves the queue only once the buffer has accepted it, so keys that find the buffer full
  // stay for a later call.
  void read_input(KeyboardBuffer& keys) override {
    while (!typed.empty() && keys.push(typed.front())) typed.pop_front();
  }
  int mouse_buttons() const override { return buttons_; }
  void present(const Frame&) override { ++presents; }

  std::deque<Key> typed;
  Machine* attached_to = nullptr;
  Machine* current_then = nullptr;
  std::optional<uint8_t> last_char;
  int unread = -1;
  int detaches = 0;
  int presents = 0;
  std::string* told = nullptr;  // how the run ended, as the host heard it

 private:
  int buttons_;
  Nanos now_ = 0;
};

TEST(HostedPC, RunsOnTheHostsSeamsInstalledAsTheCurrentPcAndLeavesItsLastFrameAndUnreadKeys) {
  FakeHost host(3);
  // Three keys are typed and one is read below, which leaves the two that detached must count.
  host.typed = {Key::ordinary('a'), Key::ordinary('b'), Key::ordinary('c')};
  {
    HostedPC pc(kVga, host);
    EXPECT_EQ(host.attached_to, &pc.machine());
    EXPECT_EQ(host.current_then, &pc.machine()) << "installed before the host hears of it";
    EXPECT_EQ(mouse_reset(), 3) << "a driver of the input's buttons";
    QPRINT(1, 1, "Z", 7);
    while (!KEYWAITING()) {
    }
    EXPECT_EQ(READKEY(), "a");
    pc.close();
    EXPECT_EQ(host.detaches, 1);
    EXPECT_EQ(host.last_char, 'Z');
    EXPECT_EQ(host.unread, 2) << "the keys the program did not read";
    EXPECT_GT(host.presents, 0);
  }
  // The destructor has run by now, after the explicit close, and must not detach a second time.
  EXPECT_EQ(host.detaches, 1) << "closed once";
  EXPECT_FALSE(has_current_pc());

  FakeHost pointless;
  HostedPC pc(kVga, pointless);
  EXPECT_EQ(mouse_reset(), 0) << "an input without a pointer: no driver";
}

TEST(RunHosted, GivesMainsStatusAndTellsTheHostHowTheRunEnded) {
  struct Case {
    const char* name;
    std::function<void()> program;
    bool host_unavailable;
    int status;
    std::string told;    // to the host's ended
    std::string said;  // on stderr, by run_hosted itself
  };
  const Case cases[] = {
      {"returns", [] { QPRINT(1, 1, "ok", 7); }, false, 0, "prog 0 ", ""},
      {"throws", [] { throw std::runtime_error("broke"); }, false, 1, "prog 1 broke", ""},
      {"no host", [] {}, true, 2, "", "prog: no screen here\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool made = false;
    std::string told;
    testing::internal::CaptureStderr();
    const int status = run_hosted("prog", c.program, kVga, [&]() -> std::unique_ptr<PlatformHost> {
      // Thrown before any host exists, so nobody can be told through ended: the message goes to
      // stderr and the status is 2.
      if (c.host_unavailable) throw HostUnavailable("no screen here");
      auto host = std::make_unique<FakeHost>();
      host->told = &told;
      made = true;
      return host;
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(made, !c.host_unavailable);
    EXPECT_EQ(told, c.told);
  }
}

}  // namespace
}  // namespace vitrine
