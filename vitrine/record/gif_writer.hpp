#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/record/animation_writer.hpp"
#include "vitrine/record/streamed_file.hpp"

struct GifFileType;

namespace vitrine::record {

// Records a run as a looping animated GIF of the PNG renderer's pictures
// (see AnimationWriter), written as the run goes. One global palette holds
// the adapter's colours (its 16, or the phosphor's levels); each frame is
// the rectangle that changed since the last, left in place, with the
// pixels that did not change inside it transparent where that makes it
// smaller. Delays are in hundredths of a second and none is under 2 (what
// browsers show as 10). The file is made when constructed and removed
// again unless the run's end writes it whole (see StreamedFile). Throws
// FontError for fonts that do not fit the adapter's cell, and
// headless::OutputError.
class GifWriter : public AnimationWriter {
 public:
  static constexpr Nanos kUnit = 10'000'000;
  static constexpr int64_t kShortestDelay = 2;

  GifWriter(const std::filesystem::path& file, std::vector<font::PsfFont> fonts, const AdapterChoice& adapter = {},
            bool cursor = true);
  ~GifWriter() override;

 protected:
  void put(const picture::Picture& picture, const PixelRect& changed, int64_t start, int64_t duration) override;
  void finish(int64_t end) override;

 private:
  static int output(GifFileType* gif, const uint8_t* bytes, int length);
  // Encodes one image into `to`: the rectangle of `picture`, with the
  // pixels equal to the canvas's as `transparent` when it is 0-255.
  void encode(std::vector<uint8_t>& to, const picture::Picture& picture, const PixelRect& r, int64_t delay,
              int transparent);
  void check(int status, const char* what);
  [[noreturn]] void fail(std::string_view why);

  struct Closer {
    void operator()(GifFileType* gif) const;
  };

  StreamedFile file_;
  std::vector<uint8_t>* target_ = nullptr;  // where giflib's output goes; outlives gif_
  std::unique_ptr<GifFileType, Closer> gif_;
  std::array<uint8_t, 16> index_{};  // of each colour number in the palette
  int colours_ = 0;                  // in the palette, used or not
  std::vector<uint8_t> canvas_;      // what the frames so far have drawn, in colour numbers
  std::vector<uint8_t> opaque_, see_through_, line_;
  bool first_ = true;
};

}  // namespace vitrine::record
