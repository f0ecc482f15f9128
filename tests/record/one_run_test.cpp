// One run, several recordings: each file as its own run would write it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_fonts.hpp"
#include "tests/support/test_files.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/record/asciicast_writer.hpp"
#include "vitrine/record/gif_writer.hpp"
#include "vitrine/record/png_directory.hpp"
#include "vitrine/record/webp_writer.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine::recording_test {
namespace {

namespace fs = std::filesystem;

// A window zooming open, blinking text and the cursor while it waits, a
// pause: the frames each recording asks for differ.
void blinking_window() {
  MAKEWINDOW(5, 20, 7, 40, FNATTR(15, 1), 2, 2, 1);
  TITLEWINDOW(2, "[ ONE RUN ]");
  QPRINTC(8, 20, 60, "Press a key", FNATTR(15, 1) | 0x80);
  // Polls until the scripted key arrives, so frames go by with the text and cursor blinking.
  while (!KEYWAITING()) {
  }
  // Takes the key that ended the loop.
  READKEY();
  DELAY(0.5);
  QPRINTC(8, 20, 60, "Thank you", FNATTR(14, 1));
}

// The values index kNames, so both lists must keep the same order.
enum Output { kCast, kGif, kWebp, kPngs };
constexpr const char* kNames[] = {"run.cast", "run.gif", "run.webp", "png"};

// The run into `dir`, with the outputs asked for.
void record(const fs::path& dir, const std::vector<Output>& outputs) {
  const std::vector<font::PsfFont> fonts = cell_fonts(16);
  const auto wanted = [&](Output o) { return std::find(outputs.begin(), outputs.end(), o) != outputs.end(); };
  // Declared before the writer that uses it, so the stream is still open when the writer is
  // destroyed.
  std::ofstream cast_file;
  // Each writer stays null unless its output is asked for, and the null is handed on to the runner
  // below.
  std::unique_ptr<record::AsciicastWriter> cast;
  if (wanted(kCast)) {
    cast_file.open(dir / kNames[kCast], std::ios::binary);
    cast = std::make_unique<record::AsciicastWriter>(cast_file, "one run");
  }
  std::unique_ptr<record::GifWriter> gif;
  if (wanted(kGif)) gif = std::make_unique<record::GifWriter>(dir / kNames[kGif], fonts);
  std::unique_ptr<record::WebpWriter> webp;
  if (wanted(kWebp)) webp = std::make_unique<record::WebpWriter>(dir / kNames[kWebp], fonts);
  std::unique_ptr<record::PngDirectory> pngs;
  if (wanted(kPngs)) pngs = std::make_unique<record::PngDirectory>(dir / kNames[kPngs], fonts);
  headless::SnapshotRecorder shots;
  headless::ScriptedPC pc(kVga, headless::parse_key_script("x"), {&shots, pngs.get()},
                          {cast.get(), gif.get(), webp.get()}, headless::kRecordingKeyDelay);
  // The stream and writers are destroyed on return, so callers read the files only after that.
  ASSERT_EQ(pc.run(blinking_window).end, headless::RunEnd::kEnded);
}

TEST(OneRun, EachRecordingIsWhatItsOwnRunWrites) {
  const fs::path together = test::scratch_dir("one_run_together");
  record(together, {kCast, kGif, kWebp, kPngs});
  for (const Output o : {kCast, kGif, kWebp, kPngs}) {
    SCOPED_TRACE(kNames[o]);
    // A directory for each output, numbered by its enum value, keeps the single runs apart from
    // each other and from the joint run.
    const fs::path alone = test::scratch_dir(std::string("one_run_alone_") + std::to_string(o));
    record(alone, {o});
    if (o == kPngs) {
      int files = 0;
      for (const auto& entry : fs::directory_iterator(alone / kNames[o])) {
        SCOPED_TRACE(entry.path().filename().string());
        // Files are matched by name, so the joint run must also have named its pictures the same
        // way.
        EXPECT_EQ(test::slurp(entry.path()), test::slurp(together / kNames[o] / entry.path().filename()));
        ++files;
      }
      EXPECT_EQ(files, 3);  // the key wait, the pause and the end
    } else {
      const std::string bytes = test::slurp(alone / kNames[o]);
      // Two empty files would be equal too, so the size is checked first.
      EXPECT_GT(bytes.size(), 100u);
      // Compared inside EXPECT_TRUE, so that a failure prints this message and not the bytes of
      // both files.
      EXPECT_TRUE(bytes == test::slurp(together / kNames[o])) << "differs from the file of the run with all four";
    }
  }
}

}  // namespace
}  // namespace vitrine::recording_test
