// The scripted PC's own promises: snapshots to every sink given, the key
// delay as a duration of emulated time, and the screen as text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/headless/screen_text.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine::headless {
namespace {

using namespace std::chrono_literals;

// Two key waits and nothing between them, so that the time from one wait
// to the next is the key delay alone.
void two_waits() {
  for (int i = 0; i < 2; ++i) {
    while (!KEYWAITING()) {
    }
    READKEY();
  }
}

TEST(ScriptedPC, EachKeyComesItsDelayAfterTheWaitBegan) {
  const std::chrono::nanoseconds delays[] = {0ns, 1ns, 250ms, kRecordingKeyDelay, 3s};
  for (const std::chrono::nanoseconds delay : delays) {
    SCOPED_TRACE(testing::Message() << delay.count() << " ns");
    SnapshotRecorder shots;
    ScriptedPC pc(kVga, parse_key_script("x y"), shots, nullptr, delay);
    const RunResult run = pc.run(two_waits);
    ASSERT_EQ(run.end, RunEnd::kEnded);
    ASSERT_EQ(shots.snapshots.size(), 3u);  // two waits and the exit
    EXPECT_EQ(shots.snapshots[1].time - shots.snapshots[0].time, delay.count());
    EXPECT_EQ(shots.snapshots[2].time - shots.snapshots[1].time, delay.count());
  }
}

TEST(ScriptedPC, ARunWhoseKeysRanOutEndsItsDelayAfterTheLastWait) {
  SnapshotRecorder shots;
  ScriptedPC pc(kVga, parse_key_script("x"), shots, nullptr, 2s);
  const RunResult run = pc.run(two_waits);
  ASSERT_EQ(run.end, RunEnd::kKeysRanOut);
  ASSERT_EQ(shots.snapshots.size(), 2u);
  EXPECT_EQ(run.time - shots.snapshots[1].time, std::chrono::nanoseconds(2s).count());
}

TEST(ScriptedPC, EverySnapshotSinkGivenSeesEverySnapshot) {
  SnapshotRecorder alone;
  {
    ScriptedPC pc(kVga, parse_key_script("x y"), alone);
    pc.run(two_waits);
  }
  SnapshotRecorder first, second;
  SnapshotRecorder* not_asked_for = nullptr;
  ScriptedPC pc(kVga, parse_key_script("x y"), {&first, not_asked_for, &second});
  pc.run(two_waits);
  for (const SnapshotRecorder* r : {&first, &second}) {
    SCOPED_TRACE(r == &first ? "first" : "second");
    ASSERT_EQ(r->snapshots.size(), alone.snapshots.size());
    for (size_t i = 0; i < alone.snapshots.size(); ++i) {
      EXPECT_EQ(r->snapshots[i].reason, alone.snapshots[i].reason);
      EXPECT_EQ(r->snapshots[i].time, alone.snapshots[i].time);
      EXPECT_EQ(r->snapshots[i].page, alone.snapshots[i].page);
    }
  }
}

// Counts what it is handed, and asks for frames every `every`.
class FrameCount : public FrameSink {
 public:
  explicit FrameCount(int64_t every) : every_(every) {}
  void frame_ended(const Machine&, int64_t frame, Nanos) override { frames.push_back(frame); }
  int64_t next_frame_wanted(const Machine&, int64_t frame) override { return frame + every_; }
  void run_ended(const Machine&) override { ++ends; }
  std::vector<int64_t> frames;
  int ends = 0;

 private:
  int64_t every_;
};

TEST(FrameSinks, EachSinkIsHandedEveryFrameAnyOfThemWants) {
  FrameCount often(2), seldom(5);
  SnapshotRecorder shots;
  ScriptedPC pc(kVga, parse_key_script("x y"), shots, {&often, &seldom}, 100ms);
  pc.run(two_waits);
  EXPECT_EQ(often.ends, 1);
  EXPECT_EQ(seldom.ends, 1);
  EXPECT_EQ(often.frames, seldom.frames);
  ASSERT_GT(often.frames.size(), 2u);
  // The nearer wish wins: never more than two frames apart while waiting.
  for (size_t i = 1; i < often.frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "after frame " << often.frames[i - 1]);
    EXPECT_LE(often.frames[i] - often.frames[i - 1], 2);
  }
}

TEST(ScreenText, EachRowIsItsEightyGlyphsInUtf8) {
  VirtualPC pc;
  struct Case {
    int col;
    uint8_t code;
    const char* glyph;
  };
  const Case cases[] = {
      {1, 0xC9, "╔"}, {2, 0xCD, "═"}, {3, 'A', "A"},  {4, 0x00, " "},
      {5, 0xFF, " "}, {6, 0x01, "☺"}, {7, 0xB1, "▒"}, {80, 0xBB, "╗"},
  };
  for (const Case& c : cases) QPRINT(1, c.col, std::string(1, static_cast<char>(c.code)), 7);
  const std::string text = screen_text(pc);
  std::vector<std::string> rows;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(text.back(), '\n');
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.col);
    // Every glyph before it is one character of UTF-8: count them.
    size_t at = 0;
    for (int col = 1; col < c.col; ++col) {
      do ++at;
      while (at < rows[0].size() && (static_cast<unsigned char>(rows[0][at]) & 0xC0) == 0x80);
    }
    EXPECT_EQ(rows[0].compare(at, std::string(c.glyph).size(), c.glyph), 0) << rows[0];
  }
  EXPECT_EQ(rows[24], std::string(80, ' '));
}

}  // namespace
}  // namespace vitrine::headless
