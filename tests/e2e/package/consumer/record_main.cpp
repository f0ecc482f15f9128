// A program outside the tree that records itself: keys played at its own
// routine calls on the headless PC, a PNG at every wait and an asciicast
// of the run, written into the folder its argument names.
#include <filesystem>
#include <fstream>
#include <string>

#include <vitrine/headless/headless_runner.hpp>
#include <vitrine/headless/key_script.hpp>
#include <vitrine/record/asciicast_writer.hpp>
#include <vitrine/font/font_file.hpp>
#include <vitrine/record/png_directory.hpp>
#include <vitrine/vitrine.hpp>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path out = argv[1];
  using namespace vitrine;
  record::PngDirectory pictures(out / "png", font::load_console_fonts(16));
  std::ofstream cast_file(out / "run.cast", std::ios::binary);
  record::AsciicastWriter cast(cast_file, "consumer");
  headless::ScriptedPC pc(kVga, headless::parse_key_script("x"), pictures, &cast);
  std::string pressed;
  const headless::RunResult run = pc.run([&] {
    MAKEWINDOW(5, 20, 7, 40, FNATTR(15, 1), 2, 2, 1);
    TITLEWINDOW(2, "[ RECORDED ]");
    QPRINTC(8, 20, 60, "Press a key", FNATTR(15, 1));
    while (!KEYWAITING()) {
    }
    pressed = READKEY();
    QPRINTC(8, 20, 60, "You pressed " + pressed, FNATTR(15, 1));
  });
  return run.end == headless::RunEnd::kEnded && pressed == "x" && run.snapshots == 2 ? 0 : 1;
}
