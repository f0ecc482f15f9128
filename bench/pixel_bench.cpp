// The terminal host's pixels: the sixel and kitty images of a menu key's
// changed part and of a whole VGA frame, beside libsixel's encoder given
// the same picture and palette; and the bytes of the opening sent as
// changed parts, as whole frames and as cells.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/tour_frames.hpp"
#include "demo/demo.hpp"
#include "demo/program_state.hpp"
#include "vitrine/display/renderer.hpp"
#include "vitrine/font/font_file.hpp"
#include "vitrine/machine/virtual_pc.hpp"
#include "vitrine/picture/frame_picture.hpp"
#include "vitrine/record/ansi_painter.hpp"
#include "vitrine/terminal/internal/kitty_image.hpp"
#include "vitrine/terminal/internal/pixel_layout.hpp"
#include "vitrine/terminal/internal/sixel_image.hpp"

#ifdef VITRINE_HAVE_LIBSIXEL
#include <sixel.h>
#endif

namespace vitrine::bench {
namespace {

using picture::FrameLook;
using picture::FramePicture;
using picture::PixelRect;

// The measuring script's terminal cell.
constexpr CellPixels kCell{8, 16};

std::vector<font::PsfFont> vga_fonts() { return font::load_console_fonts(16); }

// The opening's frames, up to the main menu's first key wait, and the
// menu before and after Down.
struct Frames {
  std::vector<Frame> opening;
  Frame menu, second_item;
};

// The demo's screen once `keys` are used up, on the headless PC.
Frame screen_after(const std::vector<Key>& keys) {
  demo::reset_program_state();
  VirtualPC pc(kVga);
  for (const Key key : keys) pc.queue(key);
  try {
    demo::run_demo();
  } catch (const KeyboardStarved&) {
  }
  return Frame::of(pc.machine(), 0);
}

const Frames& frames() {
  static const Frames f = [] {
    Frames f;
    f.menu = screen_after({});
    f.second_item = screen_after({Key::extended(80)});
    play_demo({}, [&f](const Frame& frame) { f.opening.push_back(frame); });
    return f;
  }();
  return f;
}

// The menu key's changed part, as the host sends it for sixel.
struct KeyPart {
  picture::Picture picture;
  PixelRect sixel_part, kitty_part;
};

const KeyPart& key_part() {
  static const KeyPart k = [] {
    FramePicture p(Look(), vga_fonts());
    p.draw(FrameLook::last_of(frames().menu));
    p.draw(FrameLook::last_of(frames().second_item));
    const picture::Picture& pic = p.picture();
    return KeyPart{pic, on_cell_grid(p.changed(), kCell, pic.width, pic.height, false), p.changed()};
  }();
  return k;
}

void BM_SixelMenuKey(benchmark::State& state) {
  const KeyPart& k = key_part();
  std::string out;
  for (auto _ : state) {
    out.clear();
    append_sixel(out, k.picture, k.sixel_part, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["width"] = k.sixel_part.width;
  state.counters["height"] = k.sixel_part.height;
}
BENCHMARK(BM_SixelMenuKey)->Unit(benchmark::kMicrosecond);

void BM_SixelWholeFrame(benchmark::State& state) {
  const KeyPart& k = key_part();
  std::string out;
  for (auto _ : state) {
    out.clear();
    append_sixel(out, k.picture, {0, 0, k.picture.width, k.picture.height}, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SixelWholeFrame)->Unit(benchmark::kMicrosecond);

void BM_KittyMenuKey(benchmark::State& state) {
  const KeyPart& k = key_part();
  std::string out;
  for (auto _ : state) {
    out.clear();
    append_kitty_edit(out, k.picture, k.kitty_part, 1, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_KittyMenuKey)->Unit(benchmark::kMicrosecond);

void BM_KittyWholeFrame(benchmark::State& state) {
  const KeyPart& k = key_part();
  std::string out;
  for (auto _ : state) {
    out.clear();
    append_kitty_image(out, k.picture, 1, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_KittyWholeFrame)->Unit(benchmark::kMicrosecond);

#ifdef VITRINE_HAVE_LIBSIXEL
int count_bytes(char* data, int size, void* total) {
  (void)data;
  *static_cast<size_t*>(total) += static_cast<size_t>(size);
  return size;
}

// libsixel's encoder on the same part: the 16 colours as its palette,
// pixels as palette indexes, no diffusion.
void libsixel(benchmark::State& state, bool whole) {
  const KeyPart& k = key_part();
  const PixelRect r = whole ? PixelRect{0, 0, k.picture.width, k.picture.height} : k.sixel_part;
  std::vector<unsigned char> indexes;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) indexes.push_back(k.picture.at(x, y));
  }
  std::vector<unsigned char> palette;
  for (const Rgb c : k.picture.palette) palette.insert(palette.end(), {c.r, c.g, c.b});
  size_t total = 0;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&output, count_bytes, &total, nullptr)) ||
      SIXEL_FAILED(sixel_dither_new(&dither, 16, nullptr))) {
    state.SkipWithError("libsixel would not start");
    return;
  }
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  sixel_dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    total = 0;
    pixels = indexes;  // the encoder may write into them
    sixel_encode(pixels.data(), r.width, r.height, 8, dither, output);
  }
  state.counters["bytes"] = static_cast<double>(total);
  sixel_dither_unref(dither);
  sixel_output_unref(output);
}

void BM_LibsixelMenuKey(benchmark::State& state) { libsixel(state, false); }
BENCHMARK(BM_LibsixelMenuKey)->Unit(benchmark::kMicrosecond);

void BM_LibsixelWholeFrame(benchmark::State& state) { libsixel(state, true); }
BENCHMARK(BM_LibsixelWholeFrame)->Unit(benchmark::kMicrosecond);
#endif

// The opening's bytes: each frame's changed part (as the host sends it),
// each changed frame whole, and the cell path's output, for 100x40 cells
// of 8x16 pixels; sixel's parts as xterm gets them, and as mlterm (whole
// cells) and konsole (whole cells and bands) do.
void BM_OpeningBytes(benchmark::State& state) {
  const std::vector<Frame>& opening = frames().opening;
  double sixel = 0, sixel_whole = 0, kitty = 0, kitty_whole = 0, cells = 0, changed = 0, mlterm = 0, konsole = 0;
  for (auto _ : state) {
    sixel = sixel_whole = kitty = kitty_whole = cells = changed = mlterm = konsole = 0;
    FramePicture p(Look(), vga_fonts());
    Renderer renderer;
    record::AnsiPainter painter(kScreenCols, ansi::ColourDepth::kDirect);
    std::string out;
    bool first = true;
    for (const Frame& f : opening) {
      renderer.render(f, painter);
      cells += static_cast<double>(painter.take().size());
      if (!p.draw(FrameLook::of(f))) continue;
      ++changed;
      const picture::Picture& pic = p.picture();
      const PixelRect whole{0, 0, pic.width, pic.height};
      out.clear();
      append_sixel(out, pic, whole, 1);
      sixel_whole += static_cast<double>(out.size());
      if (first || p.changed() == whole) {
        sixel += static_cast<double>(out.size());
        mlterm += static_cast<double>(out.size());
        konsole += static_cast<double>(out.size());
      } else {
        // The picture's cells, for whole cells.
        const int across = (pic.width + kCell.width - 1) / kCell.width * kCell.width;
        const int down = (pic.height + kCell.height - 1) / kCell.height * kCell.height;
        for (const PixelRect& part : p.changed_parts()) {
          for (auto [sent, grown] : {std::pair{&sixel, on_cell_grid(part, kCell, pic.width, pic.height, false)},
                                     std::pair{&mlterm, on_cell_grid(part, kCell, across, down, true)},
                                     std::pair{&konsole, on_cell_grid(part, kCell, across, down, true, true)}}) {
            out.clear();
            append_sixel(out, pic, grown, 1);
            *sent += static_cast<double>(out.size()) + 8;  // and the cursor's move
          }
        }
      }
      out.clear();
      append_kitty_image(out, pic, 1, 1);
      kitty_whole += static_cast<double>(out.size());
      if (first || p.changed() == whole) {
        kitty += static_cast<double>(out.size());
      } else {
        out.clear();
        append_kitty_edit(out, pic, p.changed_parts(), 1, 1);
        kitty += static_cast<double>(out.size());
      }
      first = false;
    }
  }
  state.counters["frames"] = static_cast<double>(opening.size());
  state.counters["changed_frames"] = changed;
  state.counters["sixel_bytes"] = sixel;
  state.counters["sixel_whole_bytes"] = sixel_whole;
  state.counters["mlterm_bytes"] = mlterm;
  state.counters["konsole_bytes"] = konsole;
  state.counters["kitty_bytes"] = kitty;
  state.counters["kitty_whole_bytes"] = kitty_whole;
  state.counters["cell_bytes"] = cells;
}
BENCHMARK(BM_OpeningBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The opening's sixel bytes for a terminal of other cells (the arguments:
// their width and height) that gets each part grown to whole cells, as
// foot does with its default 7x14.
void BM_OpeningBytesInWholeCells(benchmark::State& state) {
  const CellPixels cell{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  double sent = 0;
  for (auto _ : state) {
    sent = 0;
    FramePicture p(Look(), vga_fonts());
    std::string out;
    bool first = true;
    for (const Frame& f : frames().opening) {
      if (!p.draw(FrameLook::of(f))) continue;
      const picture::Picture& pic = p.picture();
      // The picture's cells: a part grown to them takes the border beyond the edge.
      const int across = (pic.width + cell.width - 1) / cell.width * cell.width;
      const int down = (pic.height + cell.height - 1) / cell.height * cell.height;
      const bool whole = first || p.changed() == PixelRect{0, 0, pic.width, pic.height};
      first = false;
      for (const PixelRect& part : whole ? std::vector<PixelRect>{{0, 0, across, down}} : p.changed_parts()) {
        out.clear();
        append_sixel(out, pic, on_cell_grid(part, cell, across, down, true), 1);
        sent += static_cast<double>(out.size()) + (whole ? 0 : 8);  // and the cursor's move
      }
    }
  }
  state.counters["sixel_bytes"] = sent;
}
BENCHMARK(BM_OpeningBytesInWholeCells)->Args({7, 14})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vitrine::bench
