/*
 * Encodes pictures as a GIF through giflib, whose output callback appends to whichever buffer
 * `target_` points at. The constructor builds the palette, writes the header and the loop
 * extension, and clears the canvas. put() then narrows each change to the pixels that really
 * differ, encodes it in one or two ways and writes the smaller result. The canvas must match what
 * the file has drawn so far, since both the narrowing and the transparent pixels compare with it.
 * finish() closes the encoder, which emits the trailer, and then the file.
 */
#include "vitrine/record/gif_writer.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "vitrine/headless/output_file.hpp"

namespace vitrine::record {
namespace {

// The bounds of the pixels of `a` that differ from `b` inside `r`.
PixelRect differing(const picture::Picture& a, const std::vector<uint8_t>& b, const PixelRect& r) {
  // The bounds start inverted, so the first differing row sets them all, and no difference leaves
  // `bottom` above `top`, which gives the empty rectangle.
  int top = r.y + r.height, bottom = r.y - 1, left = r.x + r.width, right = r.x - 1;
  for (int y = r.y; y < r.y + r.height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(a.width);
    const uint8_t* p = a.pixels.data() + row;
    const uint8_t* q = b.data() + row;
    int x = r.x;
    while (x < r.x + r.width && p[x] == q[x]) ++x;
    if (x == r.x + r.width) continue;
    // The scan back from the right edge needs no bound: it stops at pixel `x`, known to differ, at
    // the latest.
    int last = r.x + r.width - 1;
    while (p[last] == q[last]) --last;
    top = std::min(top, y);
    bottom = y;
    left = std::min(left, x);
    right = std::max(right, last);
  }
  if (bottom < top) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifWriter::GifWriter(const std::filesystem::path& file, std::vector<font::PsfFont> fonts,
                     const AdapterChoice& adapter, bool cursor)
    : AnimationWriter(std::move(fonts), adapter, cursor, kUnit, kShortestDelay), file_(file) {
  // The palette: each colour of the look once (the monochrome display has
  // only its phosphor's levels).
  const std::array<Rgb, 16> palette = look().palette();
  std::vector<GifColorType> colours;
  for (size_t c = 0; c < palette.size(); ++c) {
    const Rgb rgb = palette[c];
    const auto same = std::find_if(colours.begin(), colours.end(), [rgb](const GifColorType& g) {
      return g.Red == rgb.r && g.Green == rgb.g && g.Blue == rgb.b;
    });
    // Either the entry that already has this colour or, when there is none, the one push_back() is
    // about to fill.
    index_[c] = static_cast<uint8_t>(same - colours.begin());
    if (same == colours.end()) colours.push_back({rgb.r, rgb.g, rgb.b});
  }
  // A GIF colour table has a power of two of entries, 2 at least: 5 distinct colours give 8, the
  // last three filled with black.
  colours_ = static_cast<int>(std::bit_ceil(std::max<size_t>(colours.size(), 2)));
  colours.resize(static_cast<size_t>(colours_), GifColorType{0, 0, 0});

  int error = 0;
  gif_.reset(EGifOpen(this, &GifWriter::output, &error));
  if (!gif_) fail(GifErrorString(error));
  // Chosen before the screen description, which writes the signature; the extensions below belong
  // to GIF89a.
  EGifSetGifVersion(gif_.get(), true);
  ColorMapObject* map = GifMakeMapObject(colours_, colours.data());
  if (!map) fail("out of memory");
  const PictureGeometry& g = look().geometry();
  std::vector<uint8_t> header;
  target_ = &header;
  const int put =
      EGifPutScreenDesc(gif_.get(), g.width(), g.height(), std::bit_width(static_cast<unsigned>(colours_ - 1)), 0, map);
  GifFreeMapObject(map);
  check(put, "the screen");
  // Loop for ever.
  static const uint8_t kNetscape[] = "NETSCAPE2.0";
  static const uint8_t kLoop[] = {1, 0, 0};
  check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE), "the loop");
  check(EGifPutExtensionBlock(gif_.get(), 11, kNetscape), "the loop");
  check(EGifPutExtensionBlock(gif_.get(), 3, kLoop), "the loop");
  check(EGifPutExtensionTrailer(gif_.get()), "the loop");
  file_.write(header);
  canvas_.assign(static_cast<size_t>(g.width()) * static_cast<size_t>(g.height()), 0);
}

GifWriter::~GifWriter() = default;

// Runs only while `gif_` still owns the handle; finish() releases it first.
void GifWriter::Closer::operator()(GifFileType* gif) const {
  // Unfinished: what giflib still writes goes nowhere, the file with file_.
  static_cast<GifWriter*>(gif->UserData)->target_ = nullptr;
  int error = 0;
  EGifCloseFile(gif, &error);
}

int GifWriter::output(GifFileType* gif, const uint8_t* bytes, int length) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  // The full length is returned even without a target, so that giflib does not take dropped bytes
  // for a write error.
  if (self->target_) self->target_->insert(self->target_->end(), bytes, bytes + length);
  return length;
}

void GifWriter::fail(std::string_view why) {
  throw headless::OutputError(headless::output_message("cannot write", file_.path(), why));
}

void GifWriter::check(int status, const char* what) {
  if (status != GIF_OK) {
    fail(std::string(what) + ": " + GifErrorString(gif_->Error));
  }
}

void GifWriter::encode(std::vector<uint8_t>& to, const picture::Picture& picture, const PixelRect& r, int64_t delay,
                       int transparent) {
  to.clear();
  target_ = &to;
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = static_cast<int>(delay);
  gcb.TransparentColor = transparent < 0 ? NO_TRANSPARENT_COLOR : transparent;
  uint8_t extension[4];
  EGifGCBToExtension(&gcb, extension);
  // The control extension applies to the image that follows it, so it has to come first.
  check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension), "a frame");
  check(EGifPutImageDesc(gif_.get(), r.x, r.y, r.width, r.height, false, nullptr), "a frame");
  line_.resize(static_cast<size_t>(r.width));
  for (int y = r.y; y < r.y + r.height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(r.x);
    const uint8_t* p = picture.pixels.data() + row;
    const uint8_t* q = canvas_.data() + row;
    for (int x = 0; x < r.width; ++x) {
      line_[static_cast<size_t>(x)] =
          transparent >= 0 && p[x] == q[x] ? static_cast<uint8_t>(transparent) : index_[p[x] & 15];
    }
    check(EGifPutLine(gif_.get(), line_.data(), r.width), "a frame");
  }
}

// The start time goes unused, since a GIF stores only delays: the durations alone carry the
// timing.
void GifWriter::put(const picture::Picture& picture, const PixelRect& changed, int64_t, int64_t duration) {
  PixelRect r = first_ ? PixelRect{0, 0, picture.width, picture.height} : differing(picture, canvas_, changed);
  // Nothing differs (changes undone within a merged frame): a pixel stands
  // in for the frame.
  if (r.empty()) r = {0, 0, 1, 1};
  // The longest delay a frame holds; a longer one goes on in frames of
  // one unchanged pixel.
  constexpr int64_t kLongest = 65535;
  int64_t delay = std::min(duration, kLongest);

  // Colours the changed pixels use: one they do not can stand for "as before".
  unsigned used = 0;
  bool unchanged = false;
  if (!first_) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(picture.width);
      for (int x = r.x; x < r.x + r.width; ++x) {
        const uint8_t p = picture.pixels[row + static_cast<size_t>(x)];
        if (p == canvas_[row + static_cast<size_t>(x)]) {
          unchanged = true;
        } else {
          // The bits stand for palette entries, not colour numbers, so two numbers that share an
          // entry set the same bit.
          used |= 1u << index_[p & 15];
        }
      }
    }
  }
  // The lowest palette entry no changed pixel uses: bits 1011 give 2. With all 16 entries in use
  // it is 16, which fails the test against `colours_`, and only the opaque form is made.
  const int free_index = std::countr_one(used);
  encode(opaque_, picture, r, delay, -1);
  const std::vector<uint8_t>* chosen = &opaque_;
  if (unchanged && free_index < colours_) {
    // Both forms pass through the same encoder but into separate buffers, and only the chosen one
    // reaches the file.
    encode(see_through_, picture, r, delay, free_index);
    if (see_through_.size() < opaque_.size()) chosen = &see_through_;
  }
  file_.write(*chosen);
  // Updated only after both encodings, which compare the picture with the old canvas.
  for (int y = r.y; y < r.y + r.height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(r.x);
    std::copy_n(picture.pixels.begin() + static_cast<ptrdiff_t>(row), r.width,
                canvas_.begin() + static_cast<ptrdiff_t>(row));
  }
  first_ = false;
  // A duration of 140000 becomes delays of 65535, 65535 and 8930. The extra frames redraw a pixel
  // already on the canvas, so nothing visible changes.
  for (duration -= delay; duration > 0; duration -= delay) {
    delay = std::min(duration, kLongest);
    encode(opaque_, picture, {0, 0, 1, 1}, delay, -1);
    file_.write(opaque_);
  }
}

void GifWriter::finish(int64_t) {
  std::vector<uint8_t> trailer;
  target_ = &trailer;
  int error = 0;
  // release() keeps Closer from closing the handle a second time when the writer is destroyed.
  const int closed = EGifCloseFile(gif_.release(), &error);
  if (closed != GIF_OK) fail(GifErrorString(error));
  file_.write(trailer);
  file_.close();
}

}  // namespace vitrine::record
