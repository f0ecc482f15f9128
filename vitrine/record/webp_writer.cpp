/*
 * Turns changed rectangles of a 16-colour picture into animation frames that libwebp holds, and
 * writes the assembled file in one go at the end. The constructor allocates one ARGB picture for
 * the whole run. put() repaints just the changed part of it and adds the whole picture at its
 * start time, so each call builds on the pixels left by the calls before. finish() sets the end
 * time, assembles the animation and passes the bytes to the StreamedFile.
 */
#include "vitrine/record/webp_writer.hpp"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <utility>

#include "vitrine/headless/output_file.hpp"

namespace vitrine::record {

struct WebpWriter::Encoder {
  WebPAnimEncoder* animation = nullptr;
  WebPConfig config{};
  WebPPicture picture{};
  std::array<uint32_t, 16> argb{};  // of each colour number

  // Runs too when the WebpWriter constructor throws part way, as encoder_ is complete by then:
  // picture starts zeroed, so there is nothing wrong to free, and animation may still be null.
  ~Encoder() {
    WebPPictureFree(&picture);
    if (animation) WebPAnimEncoderDelete(animation);
  }
};

WebpWriter::WebpWriter(const std::filesystem::path& file, std::vector<font::PsfFont> fonts,
                       const AdapterChoice& adapter, bool cursor)
    : AnimationWriter(std::move(fonts), adapter, cursor, kUnit, 1), file_(file), encoder_(std::make_unique<Encoder>()) {
  const PictureGeometry& g = look().geometry();
  Encoder& e = *encoder_;
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&e.config) || !WebPPictureInit(&e.picture)) {
    fail("libwebp is not the version built against");
  }
  options.anim_params.loop_count = 0;  // for ever
  options.allow_mixed = 0;             // lossless frames only
  // Most frames are a few cells (the cursor's blink): their rectangles and
  // chunks weigh more than their pixels, so the encoder looks hardest at
  // those, and spends little on pixels of few colours.
  options.minimize_size = 1;
  // Levels run from 0, the fastest, to 9, the smallest.
  WebPConfigLosslessPreset(&e.config, 1);
  e.config.lossless = 1;
  e.animation = WebPAnimEncoderNew(g.width(), g.height(), &options);
  if (!e.animation) fail("out of memory");
  // Must be set before WebPPictureAlloc, which picks the planes by it: otherwise YUV planes are
  // allocated and put() has no argb to write to.
  e.picture.use_argb = 1;
  e.picture.width = g.width();
  e.picture.height = g.height();
  if (!WebPPictureAlloc(&e.picture)) fail("out of memory");
  const std::array<Rgb, 16> palette = look().palette();
  for (size_t c = 0; c < palette.size(); ++c) {
    // Opaque alpha on top, then red, green and blue: 0xAA, 0x55, 0x00 gives 0xFFAA5500.
    e.argb[c] = 0xFF000000u | static_cast<uint32_t>(palette[c].r) << 16 | static_cast<uint32_t>(palette[c].g) << 8 |
                palette[c].b;
  }
}

WebpWriter::~WebpWriter() = default;

void WebpWriter::fail(const std::string& why) {
  throw headless::OutputError(headless::output_message("cannot write", file_.path(), why));
}

void WebpWriter::put(const picture::Picture& picture, const PixelRect& changed, int64_t start, int64_t) {
  Encoder& e = *encoder_;
  for (int y = changed.y; y < changed.y + changed.height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(picture.width);
    // The encoder's rows are argb_stride pixels apart, which need not be the picture's width.
    uint32_t* to = e.picture.argb + static_cast<size_t>(y) * static_cast<size_t>(e.picture.argb_stride);
    for (int x = changed.x; x < changed.x + changed.width; ++x) {
      // The mask keeps the index inside the 16 entries: a pixel of 0x17 takes colour 7.
      to[x] = e.argb[picture.pixels[row + static_cast<size_t>(x)] & 15];
    }
  }
  // libwebp is given start times, not durations: a frame lasts until the next one's start, so the
  // duration goes unused and start must not go backwards.
  if (!WebPAnimEncoderAdd(e.animation, &e.picture, static_cast<int>(start), &e.config)) {
    fail(WebPAnimEncoderGetError(e.animation));
  }
}

void WebpWriter::finish(int64_t end) {
  Encoder& e = *encoder_;
  WebPData data;
  WebPDataInit(&data);
  // A null picture adds no frame; its time ends the last one, which would otherwise have no known
  // duration.
  if (!WebPAnimEncoderAdd(e.animation, nullptr, static_cast<int>(end), nullptr) ||
      !WebPAnimEncoderAssemble(e.animation, &data)) {
    fail(WebPAnimEncoderGetError(e.animation));
  }
  const std::span<const uint8_t> bytes(data.bytes, data.size);
  try {
    file_.write(bytes);
    file_.close();
  } catch (...) {
    // The assembled bytes are libwebp's allocation, and write() and close() can throw, so they are
    // freed on this way out as well.
    WebPDataClear(&data);
    throw;
  }
  WebPDataClear(&data);
}

}  // namespace vitrine::record
