/*
 * Finds out whether the terminal can draw pixels and picks the protocol. graphics_queries gives
 * three queries, each with a finder that spots its own reply; graphics_replies reads the answers
 * by position; decide_graphics weighs them against what the user asked for. reply_at is the one
 * parser, used both to find a reply and to read it.
 */
#include "vitrine/terminal/internal/graphics_replies.hpp"

#include "vitrine/terminal/internal/cursor_report.hpp"

namespace vitrine {
namespace {

// One reply starting at `at`, its end and what it says; nothing when
// there is none there (or it is not complete).
struct Reply {
  size_t end = 0;
  enum Kind { kAttributes, kKitty, kCellSize } kind = kAttributes;
  bool sixel = false, ok = false;
  CellPixels cell;
};

std::optional<Reply> reply_at(std::string_view s, size_t at) {
  Reply r;
  if (s.substr(at).starts_with("\x1b_G")) {
    const size_t end = s.find("\x1b\\", at);
    if (end == s.npos) return std::nullopt;
    const std::string_view body = s.substr(at + 3, end - at - 3);
    r.end = end + 2;
    r.kind = Reply::kKitty;
    // The id must be the 31 that the query sends. A complete reply with an error is still a reply,
    // but leaves ok false.
    r.ok = body.starts_with("i=31") && body.find(";OK") != body.npos;
    return r;
  }
  if (s.substr(at).starts_with("\x1b[?")) {
    size_t i = at + 3;
    // Numbers apart by ';', an empty one too (kitty's "62;").
    for (;;) {
      const std::optional<int> n = decimal_at(s, i);
      // Input that stops before the final 'c' is incomplete, even after a whole number.
      if (i >= s.size()) return std::nullopt;
      // An empty parameter gives no number, which never equals 4.
      if (n == 4) r.sixel = true;
      if (s[i] == 'c') break;
      if (s[i] != ';') return std::nullopt;
      ++i;
    }
    r.end = i + 1;
    r.kind = Reply::kAttributes;
    return r;
  }
  if (s.substr(at).starts_with("\x1b[6;")) {
    size_t i = at + 4;
    const std::optional<int> h = decimal_at(s, i);
    if (!h || i >= s.size() || s[i++] != ';') return std::nullopt;
    const std::optional<int> w = decimal_at(s, i);
    if (!w || i >= s.size() || s[i] != 't') return std::nullopt;
    r.end = i + 1;
    r.kind = Reply::kCellSize;
    // The height comes first in the reply: ESC [6;16;8t is a cell 8 wide and 16 high.
    r.cell = {*w, *h};
    return r;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TerminalQuery> graphics_queries(bool fence) {
  const auto finder = [](Reply::Kind kind) {
    return [kind](std::string_view input) -> std::optional<AnswerSpan> {
      // Trying every ESC lets a finder skip typed keys and replies of other kinds, so the order of
      // arrival does not matter.
      for (size_t at = input.find('\x1b'); at != input.npos; at = input.find('\x1b', at + 1)) {
        const std::optional<Reply> r = reply_at(input, at);
        if (r && r->kind == kind) return AnswerSpan{at, r->end};
      }
      return std::nullopt;
    };
  };
  // graphics_replies relies on this order: kitty, cell size, attributes.
  return {{"\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\", finder(Reply::kKitty)},
          {"\x1b[16t", finder(Reply::kCellSize)},
          {"\x1b[c", finder(Reply::kAttributes), fence}};
}

std::optional<GraphicsReplies> graphics_replies(std::span<const std::optional<std::string>> answers) {
  // Without the attributes answer the others are dropped too, and kAuto then falls back to cells.
  if (answers.size() != 3 || !answers[2]) return std::nullopt;
  GraphicsReplies replies;
  // The result is used untested, so an answer must begin with a complete reply, as the finders'
  // spans do.
  if (answers[0]) replies.kitty = reply_at(*answers[0], 0)->ok;
  if (answers[1]) {
    const CellPixels cell = reply_at(*answers[1], 0)->cell;
    // A zero width or height leaves the cell size unset.
    if (cell.width > 0 && cell.height > 0) replies.cell = cell;
  }
  replies.sixel = reply_at(*answers[2], 0)->sixel;
  return replies;
}

GraphicsDecision decide_graphics(Graphics asked, const std::optional<GraphicsReplies>& replies) {
  switch (asked) {
    case Graphics::kOff:
      return {PixelProtocol::kCells, "cells, as asked"};
    case Graphics::kSixel:
      return {PixelProtocol::kSixel, "sixel, as asked"};
    case Graphics::kKitty:
      return {PixelProtocol::kKitty, "kitty graphics, as asked"};
    case Graphics::kAuto:
      break;
  }
  // Only kAuto gets here; a protocol asked for by name is taken whatever the terminal replied.
  // Kitty wins when both are offered.
  if (!replies) return {PixelProtocol::kCells, "cells: the terminal did not answer the graphics query"};
  if (replies->kitty) return {PixelProtocol::kKitty, "kitty graphics: the terminal answered its query"};
  if (replies->sixel) return {PixelProtocol::kSixel, "sixel: the terminal's device attributes hold it"};
  return {PixelProtocol::kCells, "cells: the terminal offers neither sixel nor kitty graphics"};
}

Graphics asked_graphics(std::optional<Graphics> given, const char* environment) {
  if (given) return *given;
  if (environment) {
    // A name that is not recognised counts as none given.
    if (const std::optional<Graphics> named = graphics_named(environment)) return *named;
  }
  return Graphics::kAuto;
}

}  // namespace vitrine
