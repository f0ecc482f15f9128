/*
 * Splits asciicast text into a header and events, and separately models a terminal with libvterm.
 * The two halves do not call each other: a caller passes output bytes to feed() and then reads
 * cells and the cursor. While feed() runs, libvterm calls back with the model's own address as
 * user data, and the callbacks update the cursor's visibility or add to the list of problems. That
 * address must stay valid for as long as the terminal lives.
 */
#include "tests/support/cast_player.hpp"

#include <vterm.h>

#include <stdexcept>
#include <string>

namespace vitrine::recording_test {

Cast read_cast(std::string_view text) {
  Cast cast;
  size_t line_no = 0;
  size_t i = 0;
  while (i < text.size()) {
    // Without a final newline find() gives npos, which min() cuts to the text's size. For "ab\ncd"
    // the lines end at 2 and 5; i then becomes 6 and the loop stops.
    const size_t end = std::min(text.find('\n', i), text.size());
    const std::string_view line = text.substr(i, end - i);
    i = end + 1;
    ++line_no;
    // This throws every time it is called, so code after a failed check can rely on the check
    // having held.
    const auto bad = [line_no](const std::string& why) {
      throw std::runtime_error("line " + std::to_string(line_no) + ": " + why);
    };
    nlohmann::json v;
    try {
      // An empty line is not JSON and fails here, but a newline at the very end of the text starts
      // no further line.
      v = nlohmann::json::parse(line);
    } catch (const nlohmann::json::parse_error& e) {
      bad(e.what());
    }
    if (line_no == 1) {
      if (!v.is_object()) bad("the header is not an object");
      cast.header = std::move(v);
      continue;
    }
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_string() || !v[2].is_string()) {
      bad("not an event [time, type, data]");
    }
    cast.events.push_back({v[0].get<double>(), v[1].get<std::string>(), v[2].get<std::string>()});
  }
  // Only empty text gets here with no line counted; a header alone gives a cast without events.
  if (line_no == 0) throw std::runtime_error("empty recording");
  return cast;
}

// The screen belongs to the VTerm and goes with it, so only vt is freed.
struct TerminalModel::Terminal {
  VTerm* vt;
  VTermScreen* screen;
  ~Terminal() { vterm_free(vt); }
};

namespace {

// What the terminal tells of itself, and what it does not know.
int on_property(VTermProp prop, VTermValue* value, void* user) {
  // Here user points to the visibility flag itself, not to the model as in the other callbacks.
  if (prop == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(user) = value->boolean != 0;
  return 1;
}

// The colour is taken by value because the conversion rewrites it in place. The test for a default
// colour has to come first, as the conversion drops that mark.
std::optional<Rgb> colour(const VTermScreen* screen, VTermColor c, bool fore) {
  if (fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return std::nullopt;
  vterm_screen_convert_color_to_rgb(screen, &c);
  return Rgb{c.rgb.red, c.rgb.green, c.rgb.blue};
}

}  // namespace

TerminalModel::TerminalModel(int rows, int cols) : terminal_(new Terminal{vterm_new(rows, cols), nullptr}) {
  vterm_set_utf8(terminal_->vt, 1);
  terminal_->screen = vterm_obtain_screen(terminal_->vt);
  // libvterm keeps a pointer to this table, so it must outlive the constructor; static sees to
  // that. The lambdas capture nothing, which lets them serve as C function pointers, and they find
  // their model through user.
  static const VTermScreenCallbacks screen_calls = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop =
          [](VTermProp prop, VTermValue* value, void* user) {
            return on_property(prop, value, &static_cast<TerminalModel*>(user)->cursor_visible_);
          },
      .bell =
          [](void* user) {
            static_cast<TerminalModel*>(user)->problem("the bell");
            return 1;
          },
      .resize = nullptr,
      .sb_pushline =
          [](int, const VTermScreenCell*, void* user) {
            static_cast<TerminalModel*>(user)->problem("the screen scrolled");
            return 1;
          },
      .sb_popline = nullptr,
  };
  // libvterm turns to these only for input that it does not handle itself.
  static const VTermParserCallbacks unknown = {
      .text = nullptr,
      .control =
          [](unsigned char c, void* user) {
            static_cast<TerminalModel*>(user)->problem("control code " + std::to_string(c));
            return 1;
          },
      .escape =
          [](const char* bytes, size_t length, void* user) {
            static_cast<TerminalModel*>(user)->problem("escape " + std::string(bytes, length));
            return 1;
          },
      .csi =
          [](const char* leader, const long[], int, const char*, char command, void* user) {
            static_cast<TerminalModel*>(user)->problem(std::string("control sequence ") + (leader ? leader : "") +
                                                       command);
            return 1;
          },
      .osc =
          [](const char*, size_t, void* user) {
            static_cast<TerminalModel*>(user)->problem("operating system command");
            return 1;
          },
      .dcs =
          [](const char*, size_t, void* user) {
            static_cast<TerminalModel*>(user)->problem("device control string");
            return 1;
          },
      .resize = nullptr,
  };
  vterm_screen_set_callbacks(terminal_->screen, &screen_calls, this);
  vterm_screen_set_unrecognised_fallbacks(terminal_->screen, &unknown, this);
  // The reset comes after the callbacks are set, so that the properties it initialises are
  // reported to this model too.
  vterm_screen_reset(terminal_->screen, 1);
}

TerminalModel::~TerminalModel() = default;

void TerminalModel::problem(std::string what) {
  // Later problems are dropped, so a size of 20 means at least 20.
  if (problems_.size() < 20) problems_.push_back(std::move(what));
}

void TerminalModel::feed(std::string_view bytes) {
  // The terminal acts on these itself; a recording of the screen has none.
  for (const char c : bytes) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control codes
    // below 0x20.
    const auto b = static_cast<unsigned char>(c);
    // A newline (0x0A) is noted and ESC (0x1B) is not. Noted bytes still go to the terminal below.
    if ((b < 0x20 && b != 0x1B) || b == 0x7F) problem("control code " + std::to_string(b));
  }
  vterm_input_write(terminal_->vt, bytes.data(), bytes.size());
  vterm_screen_flush_damage(terminal_->screen);
}

TerminalModel::Cell TerminalModel::cell(int y, int x) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(terminal_->screen, VTermPos{y, x}, &c);
  // An empty cell has 0 as its first character and is returned as a space. Combining characters
  // after the first are left out.
  return {c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]), colour(terminal_->screen, c.fg, true),
          colour(terminal_->screen, c.bg, false), c.attrs.bold != 0, c.attrs.underline != 0};
}

// Rows and columns count from 0, as in cell().
int TerminalModel::cursor_y() const {
  VTermPos at;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_->vt), &at);
  return at.row;
}

int TerminalModel::cursor_x() const {
  VTermPos at;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_->vt), &at);
  return at.col;
}

}  // namespace vitrine::recording_test
