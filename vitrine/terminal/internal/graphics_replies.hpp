#pragma once

// What a terminal answers to the start-up graphics query, and the choice
// made from it. Internal to the terminal host; knows no curses.

#include <optional>
#include <string>
#include <string_view>

#include "vitrine/display/adapter_choice.hpp"

namespace vitrine {

// The query: a kitty graphics query for a 1x1 image, the cell's size in
// pixels, then the primary device attributes, which every terminal
// answers last.
inline constexpr std::string_view kGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

struct CellPixels {
  int width = 0;
  int height = 0;
  friend bool operator==(CellPixels, CellPixels) = default;
};

struct GraphicsReplies {
  bool sixel = false;  // the device attributes hold 4
  bool kitty = false;  // the graphics query was answered OK
  std::optional<CellPixels> cell;
  std::string typed;  // everything else in the input, in order: keys typed meanwhile
};

// The answers in `input`, once the device attributes have come; nothing
// before. Replies of other kinds, and anything malformed, count as typed.
std::optional<GraphicsReplies> find_graphics_replies(std::string_view input);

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
