#pragma once

// What a terminal answers to the start-up graphics query, and the choice
// made from it. Internal to the terminal host; knows no curses.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/terminal/terminal_choice.hpp"
#include "vitrine/terminal/internal/terminal_queries.hpp"

namespace vitrine {

struct CellPixels {
  int width = 0;
  int height = 0;
  friend bool operator==(CellPixels, CellPixels) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(PixelSize, PixelSize) = default;
};

struct GraphicsReplies {
  bool sixel = false;  // the device attributes hold 4
  bool kitty = false;  // the graphics query was answered OK
  std::optional<CellPixels> cell;
  std::optional<PixelSize> largest_sixel;  // the largest sixel image it shows (XTSMGRAPHICS)
  bool sgr_pixels = false;                 // it reports the mouse in pixels (mode 1016)
};

// A reply read at a place in the terminal's input: what it says, and the
// index just past it.
template <class T>
struct Parsed {
  T value;
  size_t end = 0;
};

// The answer to XTSMGRAPHICS's question for the largest sixel image
// (ESC [ ? 2 ; 1 S), "ESC [ ? 2 ; status ; W ; H S", starting at `at`;
// the size only where the status is 0 (success). Nothing when no whole
// answer stands there.
std::optional<Parsed<std::optional<PixelSize>>> sixel_limit_at(std::string_view input, size_t at);

// The answer to DECRQM for mode 1016 (the mouse reported in pixels),
// "ESC [ ? 1016 ; Ps $ y", starting at `at`: whether the terminal can set
// it. Nothing when no whole answer stands there.
std::optional<Parsed<bool>> sgr_pixels_at(std::string_view input, size_t at);

// Whether a terminal that answers the kitty graphics query takes its frame
// edits (a=f), by the KONSOLE_VERSION it sets (null where unset). As
// measured: kitty 0.26 does; konsole 22.12 shows whole images only.
bool takes_kitty_frame_edits(const char* konsole_version);

// What a terminal paints of a sixel image beyond the pixels it is given,
// as measured; xterm paints none of it.
struct SixelFit {
  // The rest of the image's last cells, in its background (mlterm): each
  // image grown to whole cells.
  bool whole_cells = false;
  // The rest of the image's last band of six pixel rows, in black, with a
  // transparent background too (konsole): each image grown down to whole
  // bands, the picture's own pixels in them.
  bool whole_bands = false;
  // The cells under the image blanked to its own background, and one more
  // across and down where the image ends on a cell's edge (konsole): the
  // picture drawn whole on whole cells, the border's cells it blanked
  // filled again, and a row more kept free below it.
  bool blanks_cells = false;
  friend bool operator==(SixelFit, SixelFit) = default;
};

// How sixel images must be fitted, by the MLTERM and KONSOLE_VERSION values
// that mlterm and konsole set (null where unset): as measured, mlterm 3.9
// paints the rest of an image's last cells, konsole 22.12 the rest of its
// last band and the cells it is on; xterm draws exactly what it is given.
SixelFit sixel_fit_for(const char* mlterm, const char* konsole_version);

// The number the terminal gives its first pixel in mouse reports in
// pixels, by its TERM and KITTY_WINDOW_ID (null where unset): xterm counts
// from 1, as it does cells; kitty, as measured, from 0.
int pixel_report_origin(const char* term, const char* kitty_window_id);

// The questions, in their order: a kitty graphics query for a 1x1 image
// (an empty request unless `kitty`), the cell's size in pixels, the
// largest sixel image, whether the mouse can be reported in pixels, then
// the primary device attributes, which every terminal answers, after the
// others; a fence when `fence`.
inline constexpr size_t kGraphicsQueries = 5;
std::vector<TerminalQuery> graphics_queries(bool fence, bool kitty = true);

// What the answers to graphics_queries() say, in the same order; nothing
// when the device attributes did not come.
std::optional<GraphicsReplies> graphics_replies(std::span<const std::optional<std::string>> answers);

// How the picture is drawn, and why, in a few words.
enum class PixelProtocol { kCells, kSixel, kKitty };
struct GraphicsDecision {
  PixelProtocol protocol = PixelProtocol::kCells;
  std::string why;
};

// The multiplexer the program runs in, "tmux" or "screen", from the
// TMUX, STY and TERM values (null where unset); null in none.
const char* multiplexer_named(const char* tmux, const char* sty, const char* term);

// The protocol for what the user asked and the terminal answered (nothing
// when it did not answer): kitty graphics before sixel where both are
// offered; cells where neither is, where asked, or, unless asked, inside
// a `multiplexer` (null for none).
GraphicsDecision decide_graphics(Graphics asked, const std::optional<GraphicsReplies>& replies,
                                 const char* multiplexer = nullptr);

// The graphics asked for: `given` where the command line gave it, else the
// VITRINE_GRAPHICS value when it names one, else kAuto.
Graphics asked_graphics(std::optional<Graphics> given, const char* environment);

}  // namespace vitrine
