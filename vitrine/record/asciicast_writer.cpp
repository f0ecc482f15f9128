/*
 * Streams a run as lines of JSON: the constructor writes the header, then each frame is rendered
 * into the painter and the bytes that come out become one timed event. A frame that yields no
 * bytes writes no line. The constructor and draw() both end in check(), which turns a failed
 * stream into an exception.
 */
#include "vitrine/record/asciicast_writer.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "vitrine/display/blink.hpp"

namespace vitrine::record {

std::string json_string(std::string_view text) {
  std::string s = "\"";
  for (const char ch : text) {
    // Unsigned, because a UTF-8 byte of 0x80 or more can be negative as a plain char and would
    // then pass the test for control codes.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      s += '\\';
      s += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", byte);
      s += esc;
    } else {
      s += ch;
    }
  }
  return s + '"';
}

std::string cast_seconds(Nanos t) {
  char buf[32];
  // Cut to whole microseconds, not rounded: 1,234,567,890 ns gives 1.234567.
  std::snprintf(buf, sizeof buf, "%lld.%06lld", static_cast<long long>(t / kNanosPerSecond),
                static_cast<long long>(t % kNanosPerSecond / 1000));
  return buf;
}

AsciicastWriter::AsciicastWriter(std::ostream& out, std::string_view title, std::filesystem::path file,
                                 const Look& look)
    : out_(out),
      file_(std::move(file)),
      renderer_(GlyphSet::kUnicode, look),
      painter_(kScreenCols, ansi::ColourDepth::kDirect, look) {
  renderer_.resize(kScreenRows, kScreenCols);
  errno = 0;
  out_ << "{\"version\": 2, \"width\": " << kScreenCols << ", \"height\": " << kScreenRows
       << ", \"title\": " << json_string(title) << ", \"env\": {\"TERM\": \"xterm-256color\"}}\n";
  check();
}

void AsciicastWriter::frame_ended(const Machine& pc, int64_t frame, Nanos at) { draw(Frame::of(pc, frame), at, false); }

int64_t AsciicastWriter::next_frame_wanted(const Machine& pc, int64_t frame) { return next_frame_to_show(pc, frame); }

void AsciicastWriter::run_ended(const Machine& pc) { draw(Frame::of(pc, pc.frame()), pc.now(), true); }

void AsciicastWriter::draw(const Frame& frame, Nanos at, bool last) {
  errno = 0;  // so that a failed write's reason shows
  renderer_.render(frame, painter_);
  // Leave the player's terminal in its own colours.
  if (last) {
    // reset() only adds to the pending bytes; without show() after it, take() would not return
    // them.
    painter_.reset();
    painter_.show();
  }
  if (std::string data = painter_.take(); !data.empty()) event(at, data);
  // Flushed before check(), so that an error held back by buffering still raises an exception.
  if (last) out_.flush();
  check();
}

void AsciicastWriter::event(Nanos at, const std::string& data) {
  out_ << '[' << cast_seconds(at) << ", \"o\", " << json_string(data) << "]\n";
}

void AsciicastWriter::check() const {
  if (!out_)
    throw headless::OutputError(headless::output_message("cannot write", file_, headless::system_reason(errno)));
}

}  // namespace vitrine::record
