/*
 * Decodes animated GIF and WebP files and hands a callback the full canvas after each frame.
 * giflib yields sub-images of palette indices, so the GIF reader paints them onto a canvas it
 * keeps; libwebp composites by itself, and its buffer is passed on as it is. Each reader reuses a
 * single DecodedFrame whose pixels are overwritten by the next frame, so a callback must copy what
 * it wants to keep. A frame's start time is the end of the frame before it.
 */
#include "tests/support/animation_reader.hpp"

#include <gif_lib.h>
#include <webp/demux.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/test_files.hpp"

namespace vitrine::recording_test {

int read_gif(const std::filesystem::path& file, const std::function<void(const DecodedFrame&)>& frame) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
  if (!gif) throw std::runtime_error("giflib cannot open " + file.string() + ": " + GifErrorString(error));
  const std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(gif, [](GifFileType* g) {
    int e = 0;
    DGifCloseFile(g, &e);
  });
  if (DGifSlurp(gif) != GIF_OK) throw std::runtime_error("giflib rejects " + file.string());
  DecodedFrame f;
  f.width = gif->SWidth;
  f.height = gif->SHeight;
  std::vector<uint8_t> canvas(static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 3, 0);
  // The span is set just once: the canvas is never resized, so later painting shows through it.
  f.pixels = canvas;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    // A frame without a graphics control block leaves gcb as it is here. A plain zero would make
    // palette index 0 transparent; this value matches no index.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &gcb);
    // Painting over the same canvas is right only when the earlier frame stays in place; other
    // disposal modes would need an area cleared or restored first.
    if (gcb.DisposalMode != DISPOSE_DO_NOT && gcb.DisposalMode != DISPOSAL_UNSPECIFIED) {
      throw std::runtime_error("frame " + std::to_string(i) + " is disposed of, not left in place");
    }
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    if (d.Left + d.Width > f.width || d.Top + d.Height > f.height) throw std::runtime_error("frame off the canvas");
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        // A transparent pixel keeps the colour that earlier frames left there.
        if (index == gcb.TransparentColor) continue;
        if (index >= map->ColorCount) throw std::runtime_error("colour off the palette");
        const GifColorType c = map->Colors[index];
        // On a canvas 10 wide, pixel (3, 0) of a frame at Left 2, Top 1 lands at (1 * 10 + 5) * 3
        // = 45.
        const size_t at =
            (static_cast<size_t>(d.Top + y) * static_cast<size_t>(f.width) + static_cast<size_t>(d.Left + x)) * 3;
        canvas[at] = c.Red;
        canvas[at + 1] = c.Green;
        canvas[at + 2] = c.Blue;
      }
    }
    f.delay = gcb.DelayTime;
    f.duration_ms = gcb.DelayTime * 10;
    frame(f);
    f.start_ms += f.duration_ms;
  }
  return gif->ImageCount;
}

int read_webp(const std::filesystem::path& file, const std::function<void(const DecodedFrame&)>& frame) {
  const std::string bytes = test::slurp(file);
  WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                             WebPAnimDecoderDelete);
  if (!decoder) throw std::runtime_error("libwebp rejects " + file.string());
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) throw std::runtime_error("libwebp gives no animation info");
  DecodedFrame f;
  f.width = static_cast<int>(info.canvas_width);
  f.height = static_cast<int>(info.canvas_height);
  f.channels = 4;
  int frames = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
    uint8_t* rgba = nullptr;
    int end = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &end)) throw std::runtime_error("libwebp cannot decode a frame");
    f.pixels = {rgba, static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 4};
    // libwebp gives the time at which a frame ends, so a frame from 100 to 250 lasts 150 ms.
    f.duration_ms = f.delay = end - f.start_ms;
    frame(f);
    f.start_ms = end;
    ++frames;
  }
  return frames;
}

}  // namespace vitrine::recording_test
