#pragma once

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vitrine/display/renderer.hpp"
#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/record/ansi_painter.hpp"

namespace vitrine::record {

class RecordingWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `text` (UTF-8) as a JSON string, quotes included: every control code,
// quote and backslash escaped.
std::string json_string(std::string_view text);

// "12.345678": emulated nanoseconds as the seconds of an event time.
std::string cast_seconds(Nanos t);

// Records a run as an asciicast v2 stream of an 80x25 terminal: a header
// line, then an output event at each frame's vertical blank whose picture
// differs from the last one drawn (blinking included), timed by the
// emulated clock, and a last event with the screen as the run left it,
// drawn in the adapter's look as a direct-colour terminal shows it.
// Throws RecordingWriteError when the stream fails.
class AsciicastWriter : public headless::FrameSink {
 public:
  // `name` says in errors what `out` writes to.
  AsciicastWriter(std::ostream& out, std::string_view title, std::string name = "the recording",
                  const Look& look = Look());

  void frame_ended(const Machine& pc, int64_t frame, Nanos at) override;
  // Between changes, only the frames where a blinking cell turns.
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void run_ended(const Machine& pc) override;

 private:
  void draw(const Frame& frame, Nanos at, bool last);
  void event(Nanos at, const std::string& data);
  void check() const;

  std::ostream& out_;
  std::string name_;
  Renderer renderer_;
  AnsiPainter painter_;
};

}  // namespace vitrine::record
