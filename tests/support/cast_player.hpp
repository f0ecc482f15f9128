#pragma once

// Reads an asciicast v2 recording and plays its output on a model of the
// terminal, so that tests can see the screen a player shows at any time.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/json_value.hpp"
#include "vitrine/display/palette.hpp"

namespace vitrine::recording_test {

struct CastEvent {
  double time = 0;
  std::string type;
  std::string data;
};

struct Cast {
  JsonValue header;
  std::vector<CastEvent> events;
};

// Throws std::runtime_error naming the line that is not asciicast v2.
Cast read_cast(std::string_view text);

// An xterm-like terminal that understands only what a recording of the PC
// screen needs: cursor position, SGR reset, bold, underline and direct
// colours, erase of
// the display, cursor visibility, and UTF-8 text. Everything else,
// including any other control code, is noted as a problem.
class TerminalModel {
 public:
  struct Cell {
    char32_t ch = U' ';
    std::optional<Rgb> fore;  // nothing: the terminal's own colour
    std::optional<Rgb> back;
    bool bold = false, underline = false;
  };

  TerminalModel(int rows, int cols);

  void feed(std::string_view bytes);

  const Cell& cell(int y, int x) const { return cells_[static_cast<size_t>(y * cols_ + x)]; }
  int cursor_y() const { return y_; }
  int cursor_x() const { return x_; }
  bool cursor_visible() const { return cursor_visible_; }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void control_sequence(std::string_view params, char final, bool private_mode);
  void sgr(std::string_view params);
  void print(char32_t ch);
  void problem(std::string what);

  int rows_, cols_;
  std::vector<Cell> cells_;
  int y_ = 0, x_ = 0;
  bool wrap_pending_ = false;
  std::optional<Rgb> fore_, back_;
  bool bold_ = false, underline_ = false;
  bool cursor_visible_ = true;
  std::vector<std::string> problems_;
  std::string partial_;  // an escape sequence or UTF-8 character cut by the event's end
};

}  // namespace vitrine::recording_test
