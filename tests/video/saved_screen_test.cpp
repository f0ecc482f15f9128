// vitrine::SavedScreen: the screen comes back when the scope ends, however
// it ends, and only once.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

using Page = std::vector<uint8_t>;

// A PC whose host can be made to fail at every frame.
class FailingPC : public VirtualPC {
 public:
  bool failing = false;
  int failures = 0;

 protected:
  // Counts before it throws, so a test can tell that the host did fail even when the exception is
  // swallowed on its way.
  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override {
    if (failing) {
      ++failures;
      throw std::runtime_error("the host failed");
    }
    return VirtualPC::frame_ended(pc, frame, at);
  }
};

class SavedScreenTest : public ::testing::Test {
 protected:
  // Each row gets its own letter and attribute, so a screen restored with rows out of place would
  // not compare equal.
  void SetUp() override {
    for (int16_t row = 1; row <= 25; ++row) QFILL(row, 1, 1, 80, static_cast<int16_t>('A' + row), row);
    underneath = page();
  }
  // Returns a copy, so later drawing does not alter a page already taken.
  Page page() const { return Page(pc.machine().page0().begin(), pc.machine().page0().end()); }
  static void pop_up(int16_t row) {
    MAKEWINDOW(row, 20, 6, 40, FNATTR(15, 4), 1, 2, 0);
    TITLEWINDOW(2, "[ POP-UP ]");
  }
  FailingPC pc;
  Page underneath;
};

TEST_F(SavedScreenTest, RestoresWhenTheScopeEnds) {
  {
    const SavedScreen saved;
    pop_up(5);
    // Makes sure the window changed the screen, or the check after the scope would prove nothing.
    EXPECT_NE(page(), underneath);
  }
  EXPECT_EQ(page(), underneath);
}

TEST_F(SavedScreenTest, RestoresWhenAnExceptionLeavesTheScope) {
  try {
    const SavedScreen saved;
    pop_up(5);
    throw std::runtime_error("the pop-up failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(page(), underneath);
}

TEST_F(SavedScreenTest, AMovedFromOneRestoresNothing) {
  std::optional<SavedScreen> kept;
  {
    SavedScreen saved;
    pop_up(5);
    // From here `kept` holds the image, and the end of `saved` at the brace must leave the screen
    // alone.
    kept.emplace(std::move(saved));
  }
  EXPECT_NE(page(), underneath);  // the pop-up stays while `kept` holds the screen
  kept.reset();
  EXPECT_EQ(page(), underneath);
}

TEST_F(SavedScreenTest, AssigningOverOneRestoresTheScreenItHeldFirst) {
  SavedScreen outer;
  pop_up(2);
  const Page with_one = page();
  SavedScreen inner;
  pop_up(12);
  // `outer` first puts back the plain rows it held, then takes over the image with one window from
  // `inner`. Moving it into `last` below restores that image at once.
  outer = std::move(inner);
  EXPECT_EQ(page(), underneath);
  pop_up(18);
  { const SavedScreen last = std::move(outer); }
  EXPECT_EQ(page(), with_one);
}

TEST_F(SavedScreenTest, OneOutlivingItsPcRestoresNothing) {
  std::optional<SavedScreen> outliving;
  {
    const VirtualPC other;  // current until it ends
    // Saves the screen of `other`, which is gone by the time of the reset. The fixture's PC is
    // current again then and must not receive that image.
    outliving.emplace();
  }
  outliving.reset();
  EXPECT_EQ(page(), underneath);  // not the other PC's blank screen
}

TEST_F(SavedScreenTest, AHostFailingWhileItRestoresDoesNotEndTheProgram) {
  {
    const SavedScreen saved;
    pop_up(5);
    // Set after the window is drawn, so only the restore meets the failing host. An exception that
    // left the destructor would end the program, and the count shows that one was thrown.
    pc.failing = true;
  }
  EXPECT_GT(pc.failures, 0);
}

}  // namespace
}  // namespace vitrine
