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
    r.ok = body.starts_with("i=31") && body.find(";OK") != body.npos;
    return r;
  }
  if (s.substr(at).starts_with("\x1b[?")) {
    size_t i = at + 3;
    // Numbers apart by ';', an empty one too (kitty's "62;").
    for (;;) {
      const std::optional<int> n = decimal_at(s, i);
      if (i >= s.size()) return std::nullopt;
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
    r.cell = {*w, *h};
    return r;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TerminalQuery> graphics_queries(bool fence) {
  return {{"\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\", ReplyKind::kKittyGraphics},
          {"\x1b[16t", ReplyKind::kCellSize},
          {"\x1b[c", ReplyKind::kDeviceAttributes, fence}};
}

std::optional<GraphicsReplies> graphics_replies(std::span<const std::optional<std::string>> answers) {
  if (answers.size() != 3 || !answers[2]) return std::nullopt;
  // An answer of the right kind that does not read as one says nothing.
  const auto read = [&](size_t i, Reply::Kind kind) {
    std::optional<Reply> r = answers[i] ? reply_at(*answers[i], 0) : std::nullopt;
    return r && r->kind == kind && r->end == answers[i]->size() ? r : std::nullopt;
  };
  GraphicsReplies replies;
  if (const auto kitty = read(0, Reply::kKitty)) replies.kitty = kitty->ok;
  if (const auto size = read(1, Reply::kCellSize); size && size->cell.width > 0 && size->cell.height > 0)
    replies.cell = size->cell;
  if (const auto attributes = read(2, Reply::kAttributes)) replies.sixel = attributes->sixel;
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
  if (!replies) return {PixelProtocol::kCells, "cells: the terminal did not answer the graphics query"};
  if (replies->kitty) return {PixelProtocol::kKitty, "kitty graphics: the terminal answered its query"};
  if (replies->sixel) return {PixelProtocol::kSixel, "sixel: the terminal's device attributes hold it"};
  return {PixelProtocol::kCells, "cells: the terminal offers neither sixel nor kitty graphics"};
}

Graphics asked_graphics(std::optional<Graphics> given, const char* environment) {
  if (given) return *given;
  if (environment) {
    if (const std::optional<Graphics> named = graphics_named(environment)) return *named;
  }
  return Graphics::kAuto;
}

}  // namespace vitrine
