// vitrine-bench-frames: the demo's run as the animations' frames, each a
// PNG with its emulated time, for another encoder to make the same GIF or
// WebP from (bench/measure compares ffmpeg's with vitrine-headless's).
//
//   vitrine-bench-frames KEYS ADAPTER DIR
//
// DIR gets NNNN.png, one per picture that looked different, and
// frames.ffconcat, the list of them with each one's duration in ms, for
// ffmpeg's concat demuxer.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/record/animation_writer.hpp"
#include "vitrine/font/font_file.hpp"
#include "vitrine/record/png_directory.hpp"
#include "vitrine/record/png_writer.hpp"

namespace {

using namespace vitrine;

// Each frame as vitrine-headless --webp times it: to the millisecond.
class FrameFiles : public record::AnimationWriter {
 public:
  FrameFiles(std::filesystem::path dir, const AdapterChoice& adapter)
      : AnimationWriter(font::load_console_fonts(adapter.look().geometry().cell_lines), adapter, true, 1'000'000, 1),
        dir_(std::move(dir)),
        list_(dir_ / "frames.ffconcat") {
    list_ << "ffconcat version 1.0\n";
  }

 protected:
  void put(const picture::Picture& picture, const record::PixelRect&, int64_t, int64_t duration) override {
    const std::string name = record::PngDirectory::file_name(frames());
    record::write_png(dir_ / name, picture);
    list_ << "file " << name << "\nduration " << duration / 1000 << '.' << (duration % 1000 < 100 ? "0" : "")
          << (duration % 1000 < 10 ? "0" : "") << duration % 1000 << '\n';
    last_ = name;
  }
  // The concat demuxer takes the last duration only from a file listed after it.
  void finish(int64_t) override { list_ << "file " << last_ << '\n'; }

 private:
  std::filesystem::path dir_;
  std::ofstream list_;
  std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vitrine-bench-frames KEYS ADAPTER DIR\n";
    return 2;
  }
  try {
    std::ifstream keys(argv[1]);
    const auto profile = profile_named(argv[2]);
    if (!keys || !profile) throw std::runtime_error("cannot read the keys or no such adapter");
    FrameFiles frames(argv[3], AdapterChoice{*profile});
    headless::SnapshotRecorder shots;
    // Each key a person's pause after its wait began, as vitrine-headless --gif plays it.
    headless::ScriptedPC pc(*profile, headless::parse_key_script(keys), shots, &frames, headless::kRecordingKeyDelay);
    demo::reset_program_state();
    pc.run(demo::run_demo);
    std::cout << frames.frames() << " frames\n";
  } catch (const std::exception& e) {
    std::cerr << "vitrine-bench-frames: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
