#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vitrine/record/animation_writer.hpp"
#include "vitrine/record/streamed_file.hpp"

namespace vitrine::record {

// Records a run as a looping animated WebP of the PNG renderer's pictures
// (see AnimationWriter), lossless, timed in milliseconds, with libwebp's
// animation encoder; a run of one picture gives a still picture. The frames are kept in memory and the file written
// at the run's end; it is made when constructed and removed again unless
// that write succeeds (see StreamedFile). Throws FontError for fonts that do
// not fit the adapter's cell, and headless::OutputError.
class WebpWriter : public AnimationWriter {
 public:
  static constexpr Nanos kUnit = 1'000'000;

  WebpWriter(const std::filesystem::path& file, std::vector<font::PsfFont> fonts, const AdapterChoice& adapter = {},
             bool cursor = true);
  ~WebpWriter() override;

 protected:
  void put(const picture::Picture& picture, const PixelRect& changed, int64_t start, int64_t duration) override;
  void finish(int64_t end) override;

 private:
  struct Encoder;
  [[noreturn]] void fail(const std::string& why);

  StreamedFile file_;
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace vitrine::record
