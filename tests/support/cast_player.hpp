#pragma once

// Reads an asciicast v2 recording and plays its output on a model of the
// terminal, so that tests can see the screen a player shows at any time.

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/display/palette.hpp"

namespace vitrine::recording_test {

struct CastEvent {
  double time = 0;
  std::string type;
  std::string data;
};

struct Cast {
  nlohmann::json header;  // an object
  std::vector<CastEvent> events;
};

// Each line read as strict JSON (nlohmann-json). Throws std::runtime_error
// naming the line that is not asciicast v2.
Cast read_cast(std::string_view text);

// The screen a player shows: libvterm's terminal, fed the recording's
// output. What a recording of the PC screen never needs is noted as a
// problem: a control code other than ESC, a sequence the terminal does not
// know, a line scrolled off the top, the bell.
class TerminalModel {
 public:
  struct Cell {
    char32_t ch = U' ';
    std::optional<Rgb> fore;  // nothing: the terminal's own colour
    std::optional<Rgb> back;
    bool bold = false, underline = false;
  };

  TerminalModel(int rows, int cols);
  TerminalModel(const TerminalModel&) = delete;
  TerminalModel& operator=(const TerminalModel&) = delete;
  ~TerminalModel();

  void feed(std::string_view bytes);

  Cell cell(int y, int x) const;
  int cursor_y() const;
  int cursor_x() const;
  bool cursor_visible() const { return cursor_visible_; }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Terminal;
  void problem(std::string what);

  std::unique_ptr<Terminal> terminal_;
  bool cursor_visible_ = true;
  std::vector<std::string> problems_;
};

}  // namespace vitrine::recording_test
