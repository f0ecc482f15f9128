// The picture writers of a build without libpng, giflib and libwebp (the
// Windows build): each refuses, saying why, before it makes any file.
#include <stdexcept>
#include <string>

#include "vitrine/record/gif_writer.hpp"
#include "vitrine/record/png_writer.hpp"
#include "vitrine/record/webp_writer.hpp"

namespace vitrine::record {
namespace {

[[noreturn]] void refuse(const std::string& what, const char* library) {
  throw headless::OutputError("cannot write " + what + ": this build of Vitrine was made without " + library);
}

// The fonts handed on, for a constructor that refuses before its members.
std::vector<font::PsfFont> refused(const std::filesystem::path& file, const std::string& what,
                                      const char* library) {
  refuse(what + " " + file.string(), library);
}

}  // namespace

std::string encode_png(const picture::Picture&) { refuse("a PNG picture", "libpng"); }

void write_png(const std::filesystem::path& file, const picture::Picture&) {
  refuse("the PNG picture " + file.string(), "libpng");
}

GifWriter::GifWriter(const std::filesystem::path& file, std::vector<font::PsfFont>, const AdapterChoice& adapter,
                     bool cursor)
    : AnimationWriter(refused(file, "the GIF", "giflib"), adapter, cursor, kUnit, kShortestDelay), file_(file) {}
GifWriter::~GifWriter() = default;
void GifWriter::Closer::operator()(GifFileType*) const {}
void GifWriter::put(const picture::Picture&, const PixelRect&, int64_t, int64_t) {}
void GifWriter::finish(int64_t) {}

struct WebpWriter::Encoder {};
WebpWriter::WebpWriter(const std::filesystem::path& file, std::vector<font::PsfFont>,
                       const AdapterChoice& adapter, bool cursor)
    : AnimationWriter(refused(file, "the WebP", "libwebp"), adapter, cursor, kUnit, 1), file_(file) {}
WebpWriter::~WebpWriter() = default;
void WebpWriter::put(const picture::Picture&, const PixelRect&, int64_t, int64_t) {}
void WebpWriter::finish(int64_t) {}

}  // namespace vitrine::record
