#include "vitrine/terminal/internal/wake_timer.hpp"

#include <gtest/gtest.h>
#include <poll.h>

#include "vitrine/terminal/internal/posix_io.hpp"

namespace vitrine {
namespace {

bool readable(const WakeTimer& timer) {
  pollfd fd{timer.fd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN);
}

TEST(WakeTimer, TurnsReadableAtItsTimeAndSettingItAgainClearsThat) {
  WakeTimer timer;
  EXPECT_FALSE(readable(timer)) << "unset";
  const Nanos hour = 3600 * kNanosPerSecond;
  timer.set(posix::monotonic_now() + hour);
  EXPECT_FALSE(readable(timer));
  timer.set(posix::monotonic_now() - 1);  // already past: at once
  EXPECT_TRUE(readable(timer));
  timer.set(0);  // the clock's origin is past too, and does not disarm it
  EXPECT_TRUE(readable(timer));
  timer.set(posix::monotonic_now() + hour);
  EXPECT_FALSE(readable(timer)) << "the expiry not read is forgotten";
}

}  // namespace
}  // namespace vitrine
