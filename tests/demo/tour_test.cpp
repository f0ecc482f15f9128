#include <gtest/gtest.h>

#include <algorithm>

#include "tests/demo/tour.hpp"
#include "tests/support/full_tour.hpp"

namespace vitrine::demo_test {
namespace {

size_t count(const std::vector<std::string>& v, std::string_view what) {
  return static_cast<size_t>(std::count(v.begin(), v.end(), what));
}

TEST(FullTour, VisitsEverythingAndEndsByItself) {
  const Tour t = play(test::full_tour());
  ASSERT_EQ(t.result.end, headless::RunEnd::kEnded);
  const std::vector<std::string> reasons = reasons_of(t.shots);
  EXPECT_EQ(count(reasons, "key"), 21u);  // one wait per scripted key
  EXPECT_EQ(count(reasons, "delay:7"), 2u);
  EXPECT_EQ(count(reasons, "delay:11"), 2u);
  EXPECT_EQ(count(reasons, "delay:6"), 1u);
  EXPECT_EQ(count(reasons, "exit"), 1u);
  EXPECT_EQ(reasons.back(), "exit");
  EXPECT_EQ(t.result.snapshots, static_cast<int>(t.shots.size()));

  for (size_t i = 0; i < t.shots.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(t.shots[i].seq, static_cast<int>(i));
    // Snapshots may share a time but not go backwards. The first has none before it, and i - 1
    // would wrap round.
    if (i > 0) {
      ASSERT_GE(t.shots[i].time, t.shots[i - 1].time);
    }
  }

  // The selection screens, each waiting for its key.
  EXPECT_EQ(t.key_wait(4).text_at(8, 32, 15), "[ SELECTION 1 ]");
  EXPECT_EQ(t.key_wait(7).text_at(8, 32, 15), "[ SELECTION 2 ]");
  EXPECT_EQ(t.key_wait(10).text_at(8, 32, 15), "[ SELECTION 3 ]");
  // Leaving at once with esc must end on the same page as the full tour, so nothing visited on the
  // way may remain on it.
  EXPECT_EQ(t.last().page, play("esc").last().page);
}

class Adapter : public ::testing::TestWithParam<const char*> {};

// Only the timing differs between adapters: every snapshot shows the same.
TEST_P(Adapter, ShowsWhatTheVgaShows) {
  const Tour vga = play(test::full_tour());
  // value() throws for a name that is not a known profile, so a misspelt parameter fails the test.
  const Tour other = play(test::full_tour(), profile_named(GetParam()).value());
  // Equal lists also mean equal lengths, so the loop can index both runs. Times are left out of
  // the comparison on purpose of the rule above.
  ASSERT_EQ(reasons_of(other.shots), reasons_of(vga.shots));
  for (size_t i = 0; i < vga.shots.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "snapshot " << i << " (" << vga.shots[i].reason << ")");
    ASSERT_EQ(other.shots[i].page, vga.shots[i].page);
    ASSERT_EQ(other.shots[i].border, vga.shots[i].border);
    ASSERT_EQ(other.shots[i].cursor, vga.shots[i].cursor);
    ASSERT_EQ(other.shots[i].color, vga.shots[i].color);
  }
}

// The VGA is the reference and so is not in the list. The lambda puts the adapter's name in place
// of an index at the end of each test name.
INSTANTIATE_TEST_SUITE_P(Profiles, Adapter, ::testing::Values("cga", "ega", "mda"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace vitrine::demo_test
