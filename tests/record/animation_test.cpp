// The run as an animated GIF and WebP, decoded by giflib and libwebp: each
// frame the PNG renderer's picture of what the PC showed, at its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/animation_reader.hpp"
#include "tests/support/test_fonts.hpp"
#include "tests/support/test_files.hpp"
#include "vitrine/display/blink.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/record/gif_writer.hpp"
#include "vitrine/record/webp_writer.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine::recording_test {
namespace {

namespace fs = std::filesystem;
using record::AnimationWriter;

enum class Format { kGif, kWebp };

struct Encoding {
  Format format;
  int64_t unit_ms;         // of the file's times
  int64_t shortest_delay;  // in that unit
  const char* name;
};
constexpr Encoding kGif{Format::kGif, 10, 2, "gif"};
constexpr Encoding kWebp{Format::kWebp, 1, 1, "webp"};

std::unique_ptr<AnimationWriter> make_writer(const Encoding& e, const fs::path& file,
                                             std::vector<font::PsfFont> fonts, const AdapterChoice& adapter,
                                             bool cursor) {
  if (e.format == Format::kGif) return std::make_unique<record::GifWriter>(file, fonts, adapter, cursor);
  return std::make_unique<record::WebpWriter>(file, fonts, adapter, cursor);
}

int read_animation(const Encoding& e, const fs::path& file, const std::function<void(const DecodedFrame&)>& frame) {
  return e.format == Format::kGif ? read_gif(file, frame) : read_webp(file, frame);
}

// Hands the frames on to the writer and keeps each with its time: the
// machine's own record of what it showed.
class FrameLog : public headless::FrameSink {
 public:
  explicit FrameLog(headless::FrameSink& to) : to_(to) {}
  void frame_ended(const Machine& pc, int64_t frame, Nanos at) override {
    frames.push_back({Frame::of(pc, frame), at});
    to_.frame_ended(pc, frame, at);
  }
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override { return to_.next_frame_wanted(pc, frame); }
  void run_ended(const Machine& pc) override {
    frames.push_back({Frame::of(pc, pc.frame()), pc.now()});
    to_.run_ended(pc);
  }

  struct Shown {
    Frame frame;
    Nanos at;
  };
  std::vector<Shown> frames;

 private:
  headless::FrameSink& to_;
};

// What the PNG renderer draws for a frame: its cursor and blink phases.
picture::Picture rendered(const Frame& f, const std::vector<font::PsfFont>& fonts, const Look& look, bool cursor) {
  std::optional<BiosCursor> at;
  if (cursor && cursor_shown(f.number) && f.cursor.row < kScreenRows && f.cursor.col < kScreenCols) at = f.cursor;
  return picture::screen_picture(f.page, f.border, fonts, look, at, blink_hidden(f.number));
}

// Pixels of the decoded frame that differ from the picture.
int differences(const DecodedFrame& d, const picture::Picture& p) {
  if (d.width != p.width || d.height != p.height) return -1;
  int n = 0;
  for (size_t i = 0; i < p.pixels.size(); ++i) n += d.rgb_at(i) != p.palette[p.pixels[i] & 15];
  return n;
}

struct Timing {
  int64_t start_ms, duration_ms, delay;
};

// Checks the animation against the machine's frames: each decoded frame
// begins where a change of picture begins, rounded to the file's unit
// (the first at 0), and shows the last picture to begin before the next
// frame; no delay is shorter than the format allows; it lasts the run.
void expect_frames_as_shown(const Encoding& e, const fs::path& file, const std::vector<FrameLog::Shown>& shown,
                            const std::vector<font::PsfFont>& fonts, const Look& look, bool cursor, Nanos run_time) {
  const auto rounded_ms = [&e](Nanos t) {
    const Nanos unit = e.unit_ms * 1'000'000;
    return (t + unit / 2) / unit * e.unit_ms;
  };
  // The changes of picture, each with the time it began to show.
  struct Change {
    size_t frame;
    int64_t start_ms;
  };
  std::vector<Change> changes;
  picture::Picture last;
  for (size_t i = 0; i < shown.size(); ++i) {
    const Frame& f = shown[i].frame;
    // Drawn only where it may differ from the last frame.
    if (i > 0) {
      const Frame& before = shown[i - 1].frame;
      const bool blinks = page_blinks(f.page);
      if (f.page == before.page && f.border == before.border && f.cursor == before.cursor &&
          (!cursor || cursor_shown(f.number) == cursor_shown(before.number)) &&
          (!blinks || blink_hidden(f.number) == blink_hidden(before.number))) {
        continue;
      }
    }
    picture::Picture p = rendered(f, fonts, look, cursor);
    if (i == 0 || p.pixels != last.pixels) changes.push_back({i, i == 0 ? 0 : rounded_ms(shown[i].at)});
    last = std::move(p);
  }
  std::vector<Timing> timing;
  read_animation(e, file, [&](const DecodedFrame& d) { timing.push_back({d.start_ms, d.duration_ms, d.delay}); });
  ASSERT_FALSE(timing.empty());
  // A WebP of one frame is a still picture, of no length.
  if (e.format == Format::kWebp && timing.size() == 1) timing[0].duration_ms = timing[0].delay = rounded_ms(run_time);
  EXPECT_EQ(timing.back().start_ms + timing.back().duration_ms,
            std::max(rounded_ms(run_time), timing.back().start_ms + e.shortest_delay * e.unit_ms));

  size_t k = 0, next_change = 0;
  read_animation(e, file, [&](const DecodedFrame& d) {
    SCOPED_TRACE(testing::Message() << "frame " << k << " at " << d.start_ms << " ms");
    EXPECT_GE(timing[k].delay, e.shortest_delay);
    const int64_t ends = k + 1 < timing.size() ? timing[k + 1].start_ms : INT64_MAX;
    ASSERT_LT(next_change, changes.size()) << "a frame with no change of picture";
    EXPECT_EQ(changes[next_change].start_ms, d.start_ms);
    while (next_change + 1 < changes.size() && changes[next_change + 1].start_ms < ends) ++next_change;
    const FrameLog::Shown& expected = shown[changes[next_change].frame];
    EXPECT_EQ(differences(d, rendered(expected.frame, fonts, look, cursor)), 0)
        << "machine frame " << expected.frame.number << " at " << expected.at << " ns";
    ++next_change;
    ++k;
  });
  EXPECT_EQ(next_change, changes.size()) << "changes of picture the animation leaves out";
}

// What the demo shows, in a few seconds: a border colour, a window zoomed
// open with its shadow and title, blinking text, the cursor, pauses, and a
// menu whose bar moves at a key.
void short_show() {
  PORTOUT(0x3D9, 1);
  QFILL(1, 1, 25, 80, 176, FNATTR(7, 1));
  MAKEWINDOW(5, 10, 10, 40, FNATTR(15, 4), 2, 2, 1);
  TITLEWINDOW(2, "[ A WINDOW ]");
  QPRINT(8, 12, "blinking", static_cast<int16_t>(FNATTR(14, 4) | 0x80));
  CURSORTO(20, 5);
  DELAY(1);
  ITEMCOUNT = 3;
  MENUITEMS[1] = "First";
  MENUITEMS[2] = "Second";
  MENUITEMS[3] = "Third";
  MENUTITLE = "[ MENU ]";
  MENUROW = 12;
  MENUCOL = 50;
  MENUWIDTH = 20;
  MENUATTR = FNATTR(15, 1);
  MENUBORDER = 1;
  MENUSHADOW = 1;
  MENUZOOM = 1;
  DEFAULTITEM = 1;
  CHOICE = 0;
  MAKEMENU();
  PORTOUT(0x3D9, 7);
  DELAY(0.5);
}

TEST(Animation, EachFrameIsThePicturesOfTheMachineAtItsTime) {
  const fs::path dir = test::scratch_dir("animation_frames");
  struct Case {
    const char* adapter;
    Encoding encoding;
  };
  for (const Case c : {Case{"vga", kGif}, Case{"mda", kGif}, Case{"vga", kWebp}, Case{"mda", kWebp}}) {
    SCOPED_TRACE(testing::Message() << c.adapter << ", " << c.encoding.name);
    const AdapterChoice adapter{*profile_named(c.adapter)};
    const std::vector<font::PsfFont> fonts = cell_fonts(adapter.look().geometry().cell_lines);
    const fs::path file = dir / (std::string(c.adapter) + "." + c.encoding.name);
    std::unique_ptr<AnimationWriter> writer = make_writer(c.encoding, file, fonts, adapter, true);
    FrameLog log(*writer);
    headless::SnapshotRecorder shots;
    // Each key a while after its wait began.
    headless::ScriptedPC pc(adapter.profile, headless::parse_key_script("down enter"), shots, &log,
                            headless::kRecordingKeyDelay);
    const headless::RunResult run = pc.run(short_show);
    ASSERT_EQ(run.end, headless::RunEnd::kEnded);
    expect_frames_as_shown(c.encoding, file, log.frames, fonts, adapter.look(), true, run.time);
    EXPECT_EQ(read_animation(c.encoding, file, [](const DecodedFrame&) {}), writer->frames());
    EXPECT_GT(writer->frames(), 20);
  }
}

// A screen written before the first frame ends and left alone.
void still_screen(uint8_t attr) {
  Machine& pc = current_pc();
  for (uint16_t i = 0; i < 8; ++i) {
    pc.poke(pc.mode_segment(), static_cast<uint16_t>(i * 2), static_cast<uint8_t>('A' + i));
    pc.poke(pc.mode_segment(), static_cast<uint16_t>(i * 2 + 1), attr);
  }
  DELAY(2);
}

TEST(Animation, AStillScreenIsOneFrameAndItsPhases) {
  const fs::path dir = test::scratch_dir("animation_still");
  struct Case {
    const char* what;
    bool cursor;
    uint8_t attr;
    int pictures;  // distinct ones
  };
  for (const Encoding e : {kGif, kWebp}) {
    for (const Case c : {Case{"nothing moves", false, 0x1E, 1}, Case{"the cursor blinks", true, 0x1E, 2},
                         Case{"the text blinks", false, 0x9E, 2}}) {
      SCOPED_TRACE(testing::Message() << e.name << ": " << c.what);
      const fs::path file = dir / (std::string("still.") + e.name);
      const std::vector<font::PsfFont> fonts = cell_fonts(16);
      std::unique_ptr<AnimationWriter> writer = make_writer(e, file, fonts, {}, c.cursor);
      FrameLog log(*writer);
      headless::SnapshotRecorder shots;
      headless::ScriptedPC pc(kVga, {}, shots, &log);
      const headless::RunResult run = pc.run([&c] { still_screen(c.attr); });
      expect_frames_as_shown(e, file, log.frames, fonts, Look(), c.cursor, run.time);
      std::vector<std::vector<uint8_t>> pictures;
      const int frames = read_animation(e, file, [&](const DecodedFrame& d) {
        const std::vector<uint8_t> seen(d.pixels.begin(), d.pixels.end());
        if (std::find(pictures.begin(), pictures.end(), seen) == pictures.end()) pictures.push_back(seen);
      });
      EXPECT_EQ(static_cast<int>(pictures.size()), c.pictures);
      if (c.pictures == 1) {
        EXPECT_EQ(frames, 1);
      }
    }
  }
}

}  // namespace
}  // namespace vitrine::recording_test
