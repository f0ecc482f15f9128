// One run of a menu, recorded three ways: a PNG at every pause and key
// wait, an asciicast and an animated GIF, into the folder given ("run").
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include <vitrine/font/font_file.hpp>
#include <vitrine/headless/headless_runner.hpp>
#include <vitrine/headless/key_script.hpp>
#include <vitrine/record/asciicast_writer.hpp>
#include <vitrine/record/gif_writer.hpp>
#include <vitrine/record/png_directory.hpp>
#include <vitrine/vitrine.hpp>

const vitrine::Menu fruits{
    .items = {"Apples", "Pears", "Plums"}, .title = "[ FRUIT ]", .row = 8, .col = 30, .width = 20, .zoom = 1};

void choose_a_fruit() {
  using namespace vitrine;
  QFILL(1, 1, 25, 80, 176, FNATTR(1, 7));  // a light shade, blue on grey
  const int choice = fruits.run();         // 1-3, 0 for Esc
  QPRINTC(20, 1, 80, choice ? " You chose " + fruits.items[choice - 1] + " " : " None ", FNATTR(15, 1));
  DELAY(1);
}

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace vitrine;
  const fs::path out = argc > 1 ? argv[1] : "run";
  try {
    fs::create_directories(out);
    const std::vector<font::PsfFont> fonts = font::load_console_fonts(16);  // the VGA's 8x16 glyphs
    record::PngDirectory pictures(out / "png", fonts);
    record::GifWriter gif(out / "run.gif", fonts);
    std::ofstream cast_file(out / "run.cast", std::ios::binary);
    record::AsciicastWriter cast(cast_file, "choose a fruit", out / "run.cast");
    // The keys typed as the program waits, each after a person's pause.
    headless::ScriptedPC pc(kVga, headless::parse_key_script("down enter"), pictures, {&cast, &gif},
                            headless::kRecordingKeyDelay);
    const headless::RunResult run = pc.run(choose_a_fruit);
    if (!cast_file.flush()) throw std::runtime_error("cannot write " + (out / "run.cast").string());
    std::cout << run.snapshots << " pictures, " << gif.frames() << " GIF frames in " << out.string() << '\n';
    return run.end == headless::RunEnd::kEnded ? 0 : 3;
  } catch (const std::exception& e) {
    std::cerr << "record_run: " << e.what() << '\n';
    return 1;
  }
}
