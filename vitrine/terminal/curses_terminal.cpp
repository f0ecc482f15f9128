#include "vitrine/terminal/curses_terminal.hpp"

#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vitrine/font/font_file.hpp"
#include "vitrine/terminal/internal/glyph_width_probe.hpp"
#include "vitrine/terminal/internal/posix_io.hpp"
#include "vitrine/terminal/internal/terminfo_codes.hpp"
#include "vitrine/terminal/internal/terminfo_reset.hpp"
// Last: it brings in curses.
#include "vitrine/terminal/internal/curses_session.hpp"

namespace vitrine {
namespace {

// A UTF-8 locale named in the environment that is not installed.
bool asks_for_utf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string v = value;
    return v.find("UTF-8") != std::string::npos || v.find("utf8") != std::string::npos ||
           v.find("UTF8") != std::string::npos || v.find("utf-8") != std::string::npos;
  }
  return false;
}

void write_out(std::string_view bytes) { posix::write_all(STDOUT_FILENO, bytes); }

// The cell's size from the terminal's window size, where the terminal
// gives its pixels.
std::optional<CellPixels> window_cell() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0 || ws.ws_xpixel == 0 ||
      ws.ws_ypixel == 0) {
    return std::nullopt;
  }
  return CellPixels{ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row};
}

// The PNG pictures' fonts, as high as the look's cells.
std::vector<font::PsfFont> console_fonts(const Look& look) {
  std::vector<font::PsfFont> fonts = font::load_console_fonts(look.geometry().cell_lines);
  picture::require_cell_fonts(fonts, look.geometry().cell_lines);
  return fonts;
}

TerminalUnavailable unusable(const char* why) {
  const char* term = std::getenv("TERM");
  return TerminalUnavailable(std::string("cannot use a terminal of type '") + (term ? term : "") + "'" + why);
}

}  // namespace

CursesTerminal::Impl::Impl(const Look& shown, Graphics graphics) : look(shown), asked(graphics) {
  // The glyphs go out as UTF-8 when the user's locale says so.
  if (const char* current = std::setlocale(LC_CTYPE, nullptr); current && std::strcmp(current, "C") == 0) {
    if (!std::setlocale(LC_CTYPE, "") && asks_for_utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  // A terminal that cannot place the cursor cannot show a screen: refused
  // before curses writes anything to it.
  switch (entry_fitness()) {
    case EntryFitness::kUnknown:
      throw unusable("");
    case EntryFitness::kNoCursorAddressing:
      throw unusable(": it cannot move the cursor");
    case EntryFitness::kUsable:
      break;
  }

  // One reader of the input from the first question on.
  input.emplace(entry_key_sequences(), utf8);
  // Asked on the user's own screen: on the alternate one a terminal may
  // answer for that screen's cursor instead.
  if (entry_sets_cursor_style()) early = ask_before_screen(*input, wait);

  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw unusable("");
  set_term(screen);
  open = true;
  open_terminal = this;
  static const bool registered = std::atexit(close_at_exit) == 0;
  (void)registered;
  try {
    set_up();
  } catch (...) {
    close(nullptr);
    throw;
  }
}

void CursesTerminal::Impl::set_up() {
  TerminalCodes codes = terminal_codes();
  reset_bytes = terminfo_reset_bytes(codes.cursor_shape_reset);
  guard.set_reset_bytes(reset_bytes);

  cbreak();
  noecho();
  nonl();
  // NOFLSH: Ctrl-C and Ctrl-Z flush nothing that was typed.
  intrflush(stdscr, FALSE);
  // Curses reads no key: the input is the tokenizer's. keypad() stays for
  // its smkx, so that the keys send what the entry's key strings say (and
  // its rmkx at the end); typeahead(-1), so that curses never looks at the
  // input either.
  keypad(stdscr, TRUE);
  typeahead(-1);
  // No meta(): on an 8-bit line the bytes come as they are, and its smm
  // would leave xterm's meta mode changed.
  scrollok(stdscr, FALSE);

  // The frames go out as the renderer's changes, through the entry's own
  // sequences, so that direct colour is exact.
  depth = ansi::choose_depth(colour_facts());
  write_out(codes.hide_cursor);
  const char* term = std::getenv("TERM");
  multiplexer = multiplexer_named(std::getenv("TMUX"), std::getenv("STY"), term);
  // Nothing a multiplexer would keep; nothing at all where it is known to pass no pixels.
  const GraphicsAsked graphics = asked == Graphics::kOff || (multiplexer && asked == Graphics::kAuto)
                                     ? GraphicsAsked::kNothing
                                 : multiplexer ? GraphicsAsked::kWithoutKitty
                                               : GraphicsAsked::kAll;
  StartupAnswers answers = ask_at_start(*input, wait, utf8, graphics);
  glyphs = utf8 && !answers.wide_box_drawing ? GlyphSet::kUnicode : GlyphSet::kAscii;
  for (std::vector<InputToken>* read : {&early.typed, &answers.typed}) {
    typed.insert(typed.end(), std::make_move_iterator(read->begin()), std::make_move_iterator(read->end()));
  }
  // The user's cursor style is given back where the program sets its own.
  const std::optional<int> style = early.cursor_style ? early.cursor_style : known_cursor_style(term ? term : "");
  if (style && !codes.cursor_shape.empty()) {
    codes.cursor_shape_reset = give_back_cursor_style(codes.cursor_shape_reset, *style);
    guard.set_reset_bytes(terminfo_reset_bytes(codes.cursor_shape_reset));
  }
  wrefresh(stdscr);  // curses' screen in step with the terminal, so it writes nothing more
  renderer = Renderer(glyphs, look);
  renderer.resize(LINES, COLS);
  painter.emplace(std::move(codes), depth, write_out, look);
  painter->set_size(LINES, COLS);
  set_up_pixels(answers.graphics);
  open_own_input();
}

void CursesTerminal::Impl::set_up_pixels(const std::optional<GraphicsReplies>& replies) {
  const TerminalIdentity terminal = identify_terminal(replies, [](const char* name) { return std::getenv(name); });
  GraphicsDecision decision = decide_graphics(asked, replies, multiplexer, terminal);
  graphics_note = decision.why;
  if (decision.protocol == PixelProtocol::kCells) return;
  cell = replies && replies->cell ? replies->cell : window_cell();
  if (cell && !plausible_cell(*cell)) {
    graphics_note = "cells: the terminal's cell of " + std::to_string(cell->width) + "x" +
                    std::to_string(cell->height) + " pixels is larger than any screen's";
    cell.reset();
    return;
  }
  try {
    const uint32_t id = 0x56000000u | (static_cast<uint32_t>(getpid()) & 0xFFFFFFu);  // apart from other runs'
    pixels.emplace(decision.protocol, look, console_fonts(look), id,
                   depth == ansi::ColourDepth::kDirect || depth == ansi::ColourDepth::kCube256);
    if (replies && replies->largest_sixel && decision.protocol == PixelProtocol::kSixel)
      pixels->set_largest(*replies->largest_sixel);
    pixels->set_traits(decision.traits);
    pixel_mouse = replies && replies->sgr_pixels;
    pixel_origin = decision.traits.pixel_origin;
  } catch (const font::FontError& e) {
    graphics_note = std::string("cells: ") + e.what();
    return;
  }
  fit_pixels();
  if (!cell) {
    graphics_note = "cells: the terminal did not say its cell's size in pixels";
  } else if (!pixels_fit) {
    graphics_note = "cells: the picture (" + std::to_string(pixels->width()) + "x" + std::to_string(pixels->height()) +
                    ") does not fit the terminal's " + std::to_string(COLS * cell->width) + "x" +
                    std::to_string(LINES * cell->height) + " pixels";
  } else {
    const std::string what = decision.protocol == PixelProtocol::kKitty ? "kitty graphics" : "sixel";
    graphics_note = what + " at " + std::to_string(pixels->layout()->scale) + "x" +
                    decision.why.substr(decision.why.find_first_of(",:"));
    if (!terminal.name.empty()) graphics_note += "; " + terminal.name + ", by its " + terminal.by;
  }
}

void CursesTerminal::Impl::fit_pixels() {
  if (!pixels) return;
  const bool fitted = pixels_fit;
  pixels_fit = pixels->resize(LINES, COLS, cell);
  if (fitted && !pixels_fit) {
    pixels->take_down(*painter);
    renderer.redraw();
  }
  report_mouse(reporting);  // in pixels only while they are drawn
}

void CursesTerminal::Impl::close_at_exit() {
  if (open_terminal) open_terminal->close(open_terminal->last ? &*open_terminal->last : nullptr);
}

void CursesTerminal::Impl::close(const Frame* final, const KeyboardBuffer* unread) {
  if (!open) return;
  // While echo is still off, so that the keys are not shown twice.
  if (unread) give_back(*unread);
  close_own_input();
  report_mouse(false);
  mouse = nullptr;
  open = false;
  open_terminal = nullptr;
  if (pixels && painter) pixels->take_down(*painter);
  if (painter) painter->give_back();
  endwin();
  guard.restore_modes();
  if (final && painter) leave_final(*final);
  delscreen(screen);
  screen = nullptr;
  guard.disarm();
}

// On the normal screen, whatever it held pushed into the scroll-back: the
// frame at the rows and columns it had, the shell right below it.
void CursesTerminal::Impl::leave_final(const Frame& final) {
  winsize ws{};
  int rows = LINES, cols = COLS;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  renderer.resize(rows, cols);
  painter->set_size(rows, cols);
  painter->forget();
  painter->scroll_away();
  // In pixels where the run ended in them and they still fit.
  if (pixels && pixels_fit && pixels->resize(rows, cols, window_cell() ? window_cell() : cell)) {
    painter->start_line(pixels->draw_final(final, *painter));
    painter->give_back();
  } else {
    leave_frame_in_cells(renderer, *painter, final, rows);
  }
}

void CursesTerminal::Impl::service_signals() {
  if (const int sig = guard.ending_signal()) end(sig);
  if (guard.take(SIGTSTP)) suspend();
  if (guard.take(SIGCONT)) {
    renderer.redraw();
    if (pixels) pixels->redraw();
    resize_pending = true;
  }
  if (guard.take(SIGWINCH)) resize_pending = true;
}

// The terminal is restored and the last frame left on it, unless the
// terminal has hung up.
void CursesTerminal::Impl::end(int sig) {
  close(sig != SIGHUP && last ? &*last : nullptr);
  std::fflush(nullptr);
  posix::write_all(STDERR_FILENO, parting_line);
  SignalGuard::die_of(sig);
}

void CursesTerminal::Impl::suspend() {
  const bool reported = reporting;
  report_mouse(false);
  painter->give_back();
  endwin();
  std::fflush(stdout);
  SignalGuard::stop_process();
  // Continued: back to the program's modes; the size may have changed.
  doupdate();
  painter->forget();
  renderer.redraw();
  if (pixels) pixels->redraw();
  resize_pending = true;
  report_mouse(reported);
}

void CursesTerminal::Impl::report_mouse(bool on) {
  const bool in_pixels = on && pixel_mouse && pixels_fit;
  if (on == reporting && in_pixels == pixel_reports) return;
  std::string bytes;
  if (pixel_reports && !in_pixels) bytes += kMousePixelsOff;
  if (on != reporting) bytes += on ? kMouseReportingOn : kMouseReportingOff;
  if (in_pixels && !pixel_reports) bytes += kMousePixelsOn;
  write_out(bytes);
  reporting = on;
  pixel_reports = in_pixels;
  std::string off = reporting ? std::string(kMouseReportingOff) : std::string();
  if (pixel_reports) off.insert(0, kMousePixelsOff);
  guard.set_reset_bytes(off + reset_bytes);
}

// Reports on the PC's screen go to its cell; beyond it, to the nearest.
void CursesTerminal::Impl::put_pointer_event(const SgrMouseEvent& e) {
  if (mouse == nullptr) return;
  const TerminalPosition origin = renderer.origin();
  int row = e.row - origin.y, col = e.col - origin.x;
  // Over the PC's pixels, the cell drawn under the pointer.
  if (pixel_reports && pixels_fit && pixels->layout()) {
    const PageCell at =
        pc_cell_at(*pixels->layout(), look.geometry(), e.row + 1 - pixel_origin, e.col + 1 - pixel_origin);
    row = at.row;
    col = at.col;
  } else if (pixels_fit && pixels->layout()) {
    const PageCell at = pc_cell_under(*pixels->layout(), look.geometry(), e.row, e.col);
    row = at.row;
    col = at.col;
  }
  switch (e.kind) {
    case SgrMouseEvent::kPress:
      mouse->press(e.button, row, col);
      break;
    case SgrMouseEvent::kRelease:
      mouse->release(e.button, row, col);
      break;
    case SgrMouseEvent::kMove:
      mouse->move_to(row, col);
      break;
  }
}

void CursesTerminal::Impl::apply_resize() {
  resize_pending = false;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS)) {
    resizeterm(ws.ws_row, ws.ws_col);
    wnoutrefresh(stdscr);  // nothing left for curses to draw at the next read
  }
  renderer.resize(LINES, COLS);
  painter->set_size(LINES, COLS);
  if (const std::optional<CellPixels> now = window_cell()) cell = now;
  fit_pixels();
}

CursesTerminal::CursesTerminal(const Look& look, std::optional<Graphics> graphics) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalUnavailable("standard input and output must be a terminal");
  }
  impl_ = std::make_unique<Impl>(look, asked_graphics(graphics, std::getenv("VITRINE_GRAPHICS")));
}

CursesTerminal::~CursesTerminal() = default;

Nanos CursesTerminal::clock() { return posix::monotonic_now(); }

void CursesTerminal::present(const Frame& frame) {
  Impl& t = *impl_;
  if (!t.open) return;
  t.service_signals();
  if (t.resize_pending) t.apply_resize();
  if (t.pixels_fit) {
    t.pixels->present(frame, *t.painter);
  } else {
    t.renderer.render(frame, *t.painter);
  }
  t.last = frame;
}

void CursesTerminal::close(const Frame* last, const KeyboardBuffer* unread) { impl_->close(last, unread); }

void CursesTerminal::use_mouse(MouseDriver* mouse) {
  Impl& t = *impl_;
  if (!t.open) return;
  t.mouse = mouse;
  t.report_mouse(mouse != nullptr);
}

GlyphSet CursesTerminal::glyphs() const { return impl_->glyphs; }

ansi::ColourDepth CursesTerminal::depth() const { return impl_->depth; }

const std::string& CursesTerminal::graphics_note() const { return impl_->graphics_note; }

void CursesTerminal::set_parting_line(std::string line) {
  impl_->guard.set_parting_line(line);
  impl_->parting_line = std::move(line);
}

}  // namespace vitrine
