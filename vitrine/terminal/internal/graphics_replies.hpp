#pragma once

// What a terminal answers to the start-up graphics query, and the choice
// made from it. Internal to the terminal host; knows no curses.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/terminal/terminal_choice.hpp"
#include "vitrine/terminal/internal/known_terminals.hpp"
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
  std::string version;                     // the name in its answer to XTVERSION, where it gave one
  std::vector<int> secondary;              // its secondary device attributes, where it answered them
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

// The answer to the secondary device attributes (ESC [ > c), "ESC [ > Pp
// ; Pv ; Pc c", starting at `at`: its numbers (at most four). Nothing when
// no whole answer stands there.
std::optional<Parsed<std::vector<int>>> secondary_attributes_at(std::string_view input, size_t at);

// The questions, in their order: a kitty graphics query for a 1x1 image
// (an empty request unless `kitty`), the cell's size in pixels, the
// largest sixel image, whether the mouse can be reported in pixels, the
// terminal's name and version (XTVERSION), its secondary device
// attributes, then the primary device attributes, which every terminal
// answers, after the others (so that one that answers none of the rest
// costs no wait); a fence when `fence`.
inline constexpr size_t kGraphicsQueries = 7;
std::vector<TerminalQuery> graphics_queries(bool fence, bool kitty = true);

// What the answers to graphics_queries() say, in the same order; nothing
// when the device attributes did not come.
std::optional<GraphicsReplies> graphics_replies(std::span<const std::optional<std::string>> answers);

// How the picture is drawn, and why, in a few words.
enum class PixelProtocol { kCells, kSixel, kKitty };
struct GraphicsDecision {
  PixelProtocol protocol = PixelProtocol::kCells;
  std::string why;
  TerminalTraits traits;  // what the terminal was measured to do with pixels
};

// The multiplexer the program runs in, "tmux" or "screen", from the
// TMUX, STY and TERM values (null where unset); null in none.
const char* multiplexer_named(const char* tmux, const char* sty, const char* term);

// The protocol for what the user asked and the terminal answered (nothing
// when it did not answer): kitty graphics before sixel where both are
// offered, unless the `terminal`'s kitty graphics take no frame edits;
// cells where neither is, where asked, or, unless asked, inside a
// `multiplexer` (null for none). Drawn as the `terminal`'s row of the
// table of known terminals says.
GraphicsDecision decide_graphics(Graphics asked, const std::optional<GraphicsReplies>& replies,
                                 const char* multiplexer = nullptr, const TerminalIdentity& terminal = {});

// Who the terminal is, by its answers (where it gave them) and then by
// `environment`.
TerminalIdentity identify_terminal(const std::optional<GraphicsReplies>& replies, const Environment& environment);

// The graphics asked for: `given` where the command line gave it, else the
// VITRINE_GRAPHICS value when it names one, else kAuto.
Graphics asked_graphics(std::optional<Graphics> given, const char* environment);

}  // namespace vitrine
