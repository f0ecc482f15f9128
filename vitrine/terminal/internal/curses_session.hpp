#pragma once

// The state of the terminal host while it has the terminal, shared by its
// set-up, input and output sources. Internal to the terminal host.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "vitrine/display/renderer.hpp"
#include "vitrine/terminal/curses_terminal.hpp"
#include "vitrine/terminal/internal/glyph_width_probe.hpp"
#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"
#include "vitrine/terminal/internal/input_wait.hpp"
#include "vitrine/terminal/internal/key_map.hpp"
#include "vitrine/terminal/internal/pixel_screen.hpp"
#include "vitrine/terminal/internal/signal_guard.hpp"
#include "vitrine/terminal/internal/terminal_painter.hpp"

// After the PC's headers: curses defines macros of common names.
#include <curses.h>

namespace vitrine {

struct CursesTerminal::Impl {
  SignalGuard guard;
  SCREEN* screen = nullptr;
  bool open = false;
  GlyphSet glyphs = GlyphSet::kAscii;
  ansi::ColourDepth depth = ansi::ColourDepth::kMonochrome;
  Look look;
  Renderer renderer;
  std::optional<TerminalPainter> painter;
  std::optional<Frame> last;
  bool resize_pending = false;
  std::optional<InputTokenizer> input;  // the terminal's input, read here
  bool input_ready = false;             // the last wait found input to read
  std::deque<InputToken> typed;         // tokens read with the start-up answers
  // The bytes of the last keys put into the PC's buffer, to give back
  // those it did not read.
  std::deque<std::string> keys_given;
  InputWait wait{STDIN_FILENO, guard.wake_fd()};  // after the guard, whose pipe it waits on
  // The terminal's input opened anew, the host's own, to sleep in its
  // read while no timer is due (-1: the wait above sleeps instead).
  int own_input = -1;
  bool drained = false;  // the last read took all that had come
  bool utf8 = false;
  // The PC's mouse driver while the program has it on, and whether the
  // terminal reports the mouse now (off while given back).
  MouseDriver* mouse = nullptr;
  bool reporting = false;
  bool pixel_mouse = false;    // the terminal can report the mouse in pixels
  bool pixel_reports = false;  // and does now (over the PC's pixels)
  int pixel_origin = 1;        // the number of its first pixel in them
  std::string reset_bytes;     // for the emergency path, without the mouse
  Graphics asked = Graphics::kAuto;
  // The PC's own pixels, where the terminal takes them; used while they fit.
  std::optional<PixelScreen> pixels;
  bool pixels_fit = false;
  std::optional<CellPixels> cell;  // the terminal's cell in pixels, when known
  std::string graphics_note;
  const char* multiplexer = nullptr;  // "tmux" or "screen" when inside one
  EarlyAnswers early;                 // asked before curses took the terminal
  std::string parting_line;           // for standard error when a signal ends the program

  Impl(const Look& look, Graphics asked);
  void set_up();
  // Sets up the pixels where the terminal's answers and the user allow.
  void set_up_pixels(const std::optional<GraphicsReplies>& replies);
  ~Impl() { close(nullptr); }
  static void close_at_exit();
  // The terminal open now, for a program that calls exit() while it has it.
  static inline Impl* open_terminal = nullptr;

  void close(const Frame* final, const KeyboardBuffer* unread = nullptr);
  // The frame left on the normal screen where it was shown.
  void leave_final(const Frame& final);
  void service_signals();
  [[noreturn]] void end(int sig);
  void suspend();
  void apply_resize();
  // Mouse reporting on or off in the terminal, in pixels while they are
  // drawn where it can, and in what an emergency restore writes.
  void report_mouse(bool on);
  // A mouse report to the PC's driver, while it is on.
  void put_pointer_event(const SgrMouseEvent& e);
  // A token read to the PC: a key into `keys` (dropped when it is full),
  // a report to the mouse driver, a late answer nowhere.
  void put(InputToken&& token, KeyboardBuffer& keys);
  // What the program did not read, back into the terminal's input.
  void give_back(const KeyboardBuffer& unread);
  // Opens own_input where the host sleeps in the read and signals come to
  // this thread; closes it.
  void open_own_input();
  void close_own_input();
  // The pixels laid out for the terminal's size now, or cells where they
  // no longer fit.
  void fit_pixels();
};

}  // namespace vitrine
