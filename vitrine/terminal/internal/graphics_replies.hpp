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

struct GraphicsReplies {
  bool sixel = false;  // the device attributes hold 4
  bool kitty = false;  // the graphics query was answered OK
  std::optional<CellPixels> cell;
};

// The questions, in their order: a kitty graphics query for a 1x1 image,
// the cell's size in pixels, then the primary device attributes, which
// every terminal answers, after the others; a fence when `fence`.
std::vector<TerminalQuery> graphics_queries(bool fence);

// What the answers to graphics_queries() say, in the same order; nothing
// when the device attributes did not come.
std::optional<GraphicsReplies> graphics_replies(std::span<const std::optional<std::string>> answers);

// How the picture is drawn, and why, in a few words.
enum class PixelProtocol { kCells, kSixel, kKitty };
struct GraphicsDecision {
  PixelProtocol protocol = PixelProtocol::kCells;
  std::string why;
};

// The protocol for what the user asked and the terminal answered (nothing
// when it did not answer): kitty graphics before sixel where both are
// offered; cells where neither is, or where asked.
GraphicsDecision decide_graphics(Graphics asked, const std::optional<GraphicsReplies>& replies);

// The graphics asked for: `given` where the command line gave it, else the
// VITRINE_GRAPHICS value when it names one, else kAuto.
Graphics asked_graphics(std::optional<Graphics> given, const char* environment);

}  // namespace vitrine
