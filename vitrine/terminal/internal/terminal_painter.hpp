#pragma once

// Draws the renderer's runs as the user's terminal's own control sequences,
// written out at each show(). Internal to the terminal host; knows no
// curses, so that it can be tried on made-up sequences.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vitrine/ansi/cursor_track.hpp"
#include "vitrine/ansi/sgr.hpp"
#include "vitrine/display/renderer.hpp"

namespace vitrine {

// The sequences of a terminal, from its terminfo entry; empty where it has
// none.
struct TerminalCodes {
  std::string clear;                                  // blank screen (clear)
  std::string reset;                                  // attributes off (sgr0)
  std::string bold;                                   // bold
  std::string reverse;                                // rev
  std::string underline;                              // smul
  std::string hide_cursor;                            // civis
  std::string show_cursor;                            // cnorm
  std::string cursor_shape;                           // the PC's cursor, a blinking underline (Ss 3)
  std::string cursor_block;                           // the PC's cursor over half its cell or more (Ss 1)
  std::string cursor_shape_reset;                     // the user's own shape back (Se)
  std::string colour_reset;                           // op: the terminal's own colours
  std::function<std::string(int y, int x)> move;      // cup, 0-based
  std::function<std::string(int colour)> foreground;  // setaf of a terminal colour number
  std::function<std::string(int colour)> background;  // setab
  // Auto-margins without the newline glitch: writing the bottom-right
  // cell would scroll, so it is left alone.
  bool last_cell_scrolls = false;
};

// Colours as the depth says: the VGA's RGB sent as ESC [ 38;2;r;g;b m and
// 48;2 for direct colour (what terminfo cannot say for a colour below 8);
// the terminal's setaf/setab for the others, bold for bright foregrounds
// on 8 colours, reverse for backgrounds without colour; every one of the
// 16 x 8 PC colour pairs set cell by cell, so none is lost.
//
// The monochrome display's look is drawn as monochrome_terminal_cell
// says: bold for the bright level, underline, and its phosphor colours at
// direct and 256 colours, reverse video and the terminal's own colours
// below them.
//
// The cursor is hidden before anything is drawn and shown, in the PC's
// shape, only by cursor() at the end of a frame.
class TerminalPainter final : public Painter {
 public:
  using Output = std::function<void(std::string_view)>;
  TerminalPainter(TerminalCodes codes, ansi::ColourDepth depth, Output out, const Look& look = Look());

  // The terminal's size, so that nothing is written beyond it.
  void set_size(int rows, int cols);
  // The terminal's state is unknown (after a resize, a suspend, the normal
  // screen): cursor, position and attributes are set again before use.
  void forget();

  void clear() override;
  void fill(int y, int x, int width, uint8_t colour) override;
  void put(int y, int x, CellLook look) override;
  void text(int y, int x, std::string_view text) override;
  void cursor(std::optional<TerminalPosition> at) override;
  void cursor_style(bool block) override;
  void show() override;

  // Attributes off, the cursor shown in the terminal's own shape, written
  // now: the terminal as the user had it.
  void give_back();
  // Pushes what the terminal shows into its scroll-back, so that the
  // screen is blank and nothing on it is lost (line feeds on the bottom
  // row); written at the next show().
  void scroll_away();
  // Puts the cursor at the start of terminal row `y`; below the last row,
  // a line feed on the last scrolls the terminal by one.
  void start_line(int y);
  // A picture's escape sequence, sent at cell `at` (where it is drawn)
  // when given, with the cursor hidden; where the cursor is after it is
  // not known.
  void image(std::optional<TerminalPosition> at, std::string_view bytes);

 private:
  void begin_drawing();
  void move(int y, int x);
  // The terminal's attributes for a cell of the look.
  struct Pen {
    int fore = -1, back = -1;  // terminal colours; -1 the terminal's own
    bool bold = false, reverse = false, underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  Pen pen_of(CellLook cell);
  Pen made_pen(CellLook cell) const;
  void use(const Pen& pen);
  void reset_pen();
  // Cells of a run at (y, x) that fit the terminal.
  int fitting(int y, int x, int width) const;

  TerminalCodes codes_;
  ansi::ColourDepth depth_;
  Look look_;
  Output out_;
  std::string pending_;
  std::vector<std::string> moves_;                      // codes_.move for each cell, as first made
  std::vector<std::string> foregrounds_, backgrounds_;  // the colours' codes, likewise
  int rows_ = kScreenRows;
  int cols_ = kScreenCols;
  ansi::CursorTrack cursor_;
  std::optional<bool> cursor_visible_;
  bool cursor_block_ = false;
  bool attrs_known_ = false;
  Pen pen_;  // in force, when known
  // The last cell's colours and the pen they made: a run of cells shares them.
  std::optional<std::pair<CellLook, Pen>> last_pen_;
};

// Draws `frame` once more where the run leaves it, on a terminal of
// `rows` whose screen scroll_away() has just emptied: whole where the
// renderer's size holds the PC screen, else row by row on the bottom line,
// so that all of it is kept in the scroll-back; then the attributes off and
// the cursor at the start of the line below it, written out (give_back).
void leave_frame_in_cells(const Renderer& renderer, TerminalPainter& painter, const Frame& frame, int rows);

}  // namespace vitrine
