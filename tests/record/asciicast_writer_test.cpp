// The asciicast recording: JSON that parses, times that are the emulated
// clock's, and a screen that a player shows as the PC did.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/full_tour.hpp"
#include "tests/support/cast_player.hpp"
#include "tools/demo_run.hpp"
#include "vitrine/display/cp437.hpp"
#include "vitrine/display/frame.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/record/asciicast_writer.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine::recording_test {
namespace {

using headless::Snapshot;

// What one run leaves behind, held by value, because the stream, writer and recorder that produced
// it are locals of the functions below.
struct Recorded {
  headless::RunResult result;
  std::vector<Snapshot> shots;
  std::string text;
};

// In the adapter's look.
Recorded record_demo(std::string_view keys, const DisplayProfile& profile = kVga) {
  // Declared before the writer, which writes into it, so that it is destroyed after it.
  std::ostringstream out;
  record::AsciicastWriter writer(out, "test", "the recording", Look::of(profile));
  headless::SnapshotRecorder recorder;
  Recorded r;
  r.result = headless::run_demo_headless(profile, headless::parse_key_script(keys), recorder, &writer);
  r.shots = std::move(recorder.snapshots);
  // Copied while the writer still exists, so the text holds only what was written by the end of
  // the run, not anything a destructor might add.
  r.text = out.str();
  return r;
}

// The key script is empty, so this suits programs that draw and pause but never wait for a key.
Recorded record_program(const std::function<void()>& program, const DisplayProfile& profile = kVga) {
  std::ostringstream out;
  record::AsciicastWriter writer(out, "test", "the recording", Look::of(profile));
  headless::SnapshotRecorder recorder;
  headless::ScriptedPC pc(profile, {}, recorder, &writer);
  Recorded r;
  r.result = pc.run(program);
  r.shots = std::move(recorder.snapshots);
  r.text = out.str();
  return r;
}

// Plays a recording's events in order up to a time.
class Player {
 public:
  // Keeps a reference, so the cast must outlive the player.
  explicit Player(const Cast& cast) : cast_(cast) {}
  // Everything up to and including `seconds`.
  const TerminalModel& at(double seconds) {
    while (next_ < cast_.events.size() && cast_.events[next_].time <= seconds) model_.feed(cast_.events[next_++].data);
    // Playing only goes forward: ask for times in ascending order, since an earlier time returns
    // the screen as already played. The reference is to the player's one model, which the next
    // call changes.
    return model_;
  }
  // No recording reaches this time, so the remaining events are all fed.
  const TerminalModel& end() { return at(1e300); }

 private:
  const Cast& cast_;
  // The first event not yet fed to the model.
  size_t next_ = 0;
  TerminalModel model_{25, 80};
};

// The differences between what the player shows and the page in that
// blink phase as the look shows it (the monochrome one's bright level in
// bold too): at most a few, described.
std::vector<std::string> differences(const TerminalModel& m, const std::array<uint8_t, 4000>& page, bool hidden,
                                     const Look& shown = Look()) {
  // Both loops stop at five entries, which keeps the failure message of a wholly wrong screen
  // short.
  std::vector<std::string> out;
  for (int row = 0; row < 25 && out.size() < 5; ++row) {
    for (int col = 0; col < 80 && out.size() < 5; ++col) {
      // Each cell is two bytes, the character code and then its attribute, which gives 25 * 80 * 2
      // = 4000 for the page.
      const auto i = static_cast<size_t>(page_offset(PageCell{row, col}));
      const CellLook look = shown.cell(page[i], page[i + 1], hidden, GlyphSet::kUnicode);
      const TerminalModel::Cell& c = m.cell(row, col);
      // Bit 3 of the foreground is the bright level: 15 & 8 is set and asks for bold, 7 & 8 is
      // not. On a colour look bold must stay off, as the colour alone carries the brightness.
      const bool bold = shown.monochrome() && (look.fore & 8) != 0;
      if (c.ch != look.glyph || c.fore != shown.rgb(look.fore) || c.back != shown.rgb(look.back) || c.bold != bold ||
          c.underline != look.underline) {
        // Counted from 1 like QPRINT's arguments, so cell (0, 0) of the model is reported as row 1
        // col 1.
        out.push_back("row " + std::to_string(row + 1) + " col " + std::to_string(col + 1) + " code " +
                      std::to_string(page[i]) + " attr " + std::to_string(page[i + 1]));
      }
    }
  }
  return out;
}

// Event times in a cast are seconds: 12'710'000 ns becomes 0.01271.
double seconds(Nanos t) { return static_cast<double>(t) / 1e9; }

TEST(JsonString, EscapesWhatJsonAndTerminalsNeed) {
  struct Case {
    std::string text, json;
  };
  const std::vector<Case> cases{
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"\x1b[0m", R"("\u001b[0m")"},
      {std::string(1, '\0'), R"("\u0000")"},
      {"\n\t\r\x7f", R"("\u000a\u0009\u000d\u007f")"},
      {"\xE2\x95\x94\xE2\x98\xBA", "\"\xE2\x95\x94\xE2\x98\xBA\""},  // UTF-8 passes as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The exact text pins the form of the escapes; the parse after it proves that the form means
    // the same string to a JSON reader.
    EXPECT_EQ(record::json_string(c.text), c.json);
    EXPECT_EQ(nlohmann::json::parse(record::json_string(c.text)).get<std::string>(), c.text);
  }
}

TEST(JsonString, EveryByteComesBackFromAJsonReader) {
  std::string all;
  // Stops at 127, because a lone byte from 128 up is not valid UTF-8 and the parser would reject
  // it.
  for (int c = 0; c < 128; ++c) all += static_cast<char>(c);
  EXPECT_EQ(nlohmann::json::parse(record::json_string(all)).get<std::string>(), all);
}

TEST(CastSeconds, MicrosecondsOfTheEmulatedClock) {
  struct Case {
    Nanos t;
    const char* text;
  };
  // Digits below a microsecond are cut off, not rounded: 999 ns gives 0.000000, where rounding
  // would give 0.000001.
  for (const Case c : {Case{0, "0.000000"}, Case{999, "0.000000"}, Case{12'710'000, "0.012710"},
                       Case{148'386'123'456, "148.386123"}, Case{3'600'000'000'000, "3600.000000"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(record::cast_seconds(c.t), c.text);
  }
}

TEST(Asciicast, HeaderAndEventsAreAsciicastVersion2) {
  const Recorded r = record_demo("esc");
  const Cast cast = read_cast(r.text);
  const nlohmann::json& h = cast.header;
  // Asserted first, because indexing a const JSON object by a key it lacks is undefined.
  ASSERT_TRUE(h.contains("version") && h.contains("width") && h.contains("height"));
  EXPECT_EQ(h["version"], 2);
  EXPECT_EQ(h["width"], 80);
  EXPECT_EQ(h["height"], 25);
  ASSERT_TRUE(h.contains("title"));
  EXPECT_EQ(h["title"], "test");
  ASSERT_GT(cast.events.size(), 10u);
  double last = 0;
  for (const CastEvent& e : cast.events) {
    EXPECT_EQ(e.type, "o");
    EXPECT_FALSE(e.data.empty());
    // Equal times are allowed but going back is not; Player depends on this, as it stops at the
    // first event later than the time asked for.
    EXPECT_GE(e.time, last);
    last = e.time;
  }
  EXPECT_TRUE(r.text.ends_with("]\n"));
}

TEST(Asciicast, LastFrameIsTheFinalScreen) {
  for (const std::string& keys : {std::string("esc"), test::full_tour()}) {
    SCOPED_TRACE(keys);
    const Recorded r = record_demo(keys);
    ASSERT_EQ(r.result.end, headless::RunEnd::kEnded);
    const Cast cast = read_cast(r.text);
    Player player(cast);
    const TerminalModel& m = player.end();
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(m.problems().empty()) << m.problems().front();
    const Snapshot& exit = r.shots.back();
    ASSERT_EQ(exit.reason, "exit");
    // Blinking text is shown or hidden by frame number, so the phase to compare with comes from
    // the frame in which the program ended.
    const bool hidden = blink_hidden(DisplayTiming(kVga).frame_at(exit.time));
    EXPECT_EQ(differences(m, exit.page, hidden), std::vector<std::string>{});
    EXPECT_TRUE(m.cursor_visible());
    // The model counts the cursor from 0, the snapshot from 1.
    EXPECT_EQ(m.cursor_y() + 1, exit.cursor.row);
    EXPECT_EQ(m.cursor_x() + 1, exit.cursor.col);
    // The last event comes when the program ends, on the emulated clock.
    EXPECT_EQ(cast.events.back().time, std::stod(record::cast_seconds(r.result.time)));
  }
}

TEST(Asciicast, EachPauseShowsItsScreenWithinAFrame) {
  // The recording plays at the emulated pace: a frame after a DELAY begins,
  // the player shows what the program had drawn, on every profile.
  for (const std::string_view profile : {"vga", "cga", "mda"}) {
    SCOPED_TRACE(profile);
    const DisplayProfile p = profile_named(profile).value();
    const Recorded r = record_demo(test::full_tour(), p);
    const Cast cast = read_cast(r.text);
    Player player(cast);
    const DisplayTiming timing(p);
    int checked = 0;
    for (const Snapshot& s : r.shots) {
      // Snapshots taken at key waits and at the exit are left to the other tests.
      if (!s.reason.starts_with("delay:")) continue;
      SCOPED_TRACE(testing::Message() << "snapshot " << s.seq << " at " << s.time_ms() << " ms");
      const Nanos shown = timing.next_vblank_start(s.time);
      // The wait for the next vertical blank may be a whole frame period but no longer.
      ASSERT_LT(shown - s.time, timing.frame_period() + 1);
      const bool hidden = blink_hidden(timing.frame_at(shown));
      // The extra 100 ns absorbs floating-point error, so an event stamped at this very blank is
      // still played; it is far too short to reach the next frame.
      EXPECT_EQ(differences(player.at(seconds(shown) + 1e-7), s.page, hidden, Look::of(p)), std::vector<std::string>{});
      ++checked;
    }
    // A fixed count keeps the loop from passing with nothing checked; it changes with the pauses
    // in the full tour.
    EXPECT_EQ(checked, 36);
  }
}

TEST(Asciicast, BlinkingCharactersBlinkEverySixteenFrames) {
  const Recorded r = record_program([] {
    QPRINT(1, 1, "B", 0x8E);  // blinking yellow on black
    QPRINT(1, 2, "S", 0x0E);  // steady
    DELAY(2);
  });
  const Cast cast = read_cast(r.text);
  Player player(cast);
  const DisplayTiming timing(kVga);
  // Sixteen frames apart, so neighbouring entries fall in opposite phases, and ascending, as
  // Player needs. The DELAY(2) above keeps the program running past the last of them.
  for (const int64_t frame : {8, 24, 40, 56, 72, 88}) {
    SCOPED_TRACE(frame);
    const TerminalModel& m = player.at(seconds(timing.vblank_start(frame)) + 1e-7);
    EXPECT_EQ(m.cell(0, 0).ch, blink_hidden(frame) ? U' ' : U'B');
    EXPECT_EQ(m.cell(0, 0).back, vga_rgb(0));  // the blink bit is no bright background
    EXPECT_EQ(m.cell(0, 1).ch, U'S');
  }
}

TEST(Asciicast, MonochromeDisplayInItsPhosphorWithBoldAndUnderline) {
  const Recorded r = record_program(
      [] {
        QPRINT(1, 1, "N", 0x07);
        QPRINT(1, 2, "U", 0x01);
        QPRINT(1, 3, "B", 0x0F);
        QPRINT(1, 4, "R", 0x70);
        QPRINT(1, 5, "X", 0x00);
        QPRINT(1, 6, "V", 0x79);  // underlined whatever the background
      },
      kMda);
  const Cast cast = read_cast(r.text);
  Player player(cast);
  const TerminalModel& m = player.end();
  EXPECT_EQ(m.problems(), std::vector<std::string>{});
  const Look mda = Look::of(kMda);
  // Rgb{} is all zeros, which is black; 7 and 15 are the normal and bright levels of the phosphor.
  const Rgb black{}, normal = mda.rgb(7), bright = mda.rgb(15);
  struct Case {
    int col;
    char32_t ch;
    Rgb fore, back;
    bool bold, underline;
  };
  // Attribute 0x70 swaps the two colours, 0x00 shows a blank, and 0x79 has the bright bit as well
  // as the underline, so its cell is bold too.
  for (const Case c : {Case{0, U'N', normal, black, false, false}, Case{1, U'U', normal, black, false, true},
                       Case{2, U'B', bright, black, true, false}, Case{3, U'R', black, normal, false, false},
                       Case{4, U' ', black, black, false, false}, Case{5, U'V', bright, black, true, true}}) {
    SCOPED_TRACE(c.col);
    const TerminalModel::Cell& cell = m.cell(0, c.col);
    EXPECT_EQ(cell.ch, c.ch);
    EXPECT_EQ(cell.fore, c.fore);
    EXPECT_EQ(cell.back, c.back);
    EXPECT_EQ(cell.bold, c.bold);
    EXPECT_EQ(cell.underline, c.underline);
  }
  // The program writes nothing in this cell, so an underline here could only have run on from the
  // V before it.
  EXPECT_EQ(m.cell(0, 6).underline, false) << "the underline ends with its cell";
}

TEST(Asciicast, NoCharacterCodeReachesTheTerminalAsAControlCode) {
  const Recorded r = record_program([] {
    std::string all;
    // Includes codes such as 0, 10 and 27, which a terminal would act on if they came through as
    // raw bytes.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    QPRINT(1, 1, all, 0x1F);  // runs on over rows 1 to 4
    DELAY(1);
  });
  const Cast cast = read_cast(r.text);
  Player player(cast);
  const TerminalModel& m = player.end();
  EXPECT_EQ(m.problems(), std::vector<std::string>{});
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    // The text wraps after 80 columns: code 200 is at row 2, column 40, counted from 0.
    EXPECT_EQ(m.cell(c / 80, c % 80).ch, cp437_glyph(static_cast<uint8_t>(c)));
  }
}

TEST(Asciicast, AWaitWithoutKeysEndsTheRecordingThere) {
  const Recorded r = record_demo("");
  ASSERT_EQ(r.result.end, headless::RunEnd::kKeysRanOut);
  const Cast cast = read_cast(r.text);
  Player player(cast);
  // The last snapshot is the one taken at the key wait, so the recording must end with that
  // screen, in the blink phase of that moment.
  const Snapshot& wait = r.shots.back();
  ASSERT_EQ(wait.reason, "key");
  EXPECT_EQ(differences(player.end(), wait.page, blink_hidden(DisplayTiming(kVga).frame_at(wait.time))),
            std::vector<std::string>{});
}

TEST(Asciicast, AFailingStreamIsAnError) {
  std::ostringstream out;
  // Set before the writer exists, so the constructor itself has to notice the failure; nothing is
  // run.
  out.setstate(std::ios::badbit);
  EXPECT_THROW(record::AsciicastWriter(out, "x", "cast"), headless::OutputError);
}

}  // namespace
}  // namespace vitrine::recording_test
