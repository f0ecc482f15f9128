/*
 * Builds the graphics questions, reads the terminal's answers and settles whether the screen is
 * drawn by kitty graphics, sixel or cells. The queries have a fixed order, since their answers are
 * read back by index. The parsers take a string and an offset, and return what the reply says with
 * the offset just past it. The decision then weighs the replies against the user's request, the
 * multiplexer and the terminal's traits, and keeps its reason in words.
 */
#include "vitrine/terminal/internal/graphics_replies.hpp"

#include "vitrine/terminal/internal/cursor_report.hpp"

namespace vitrine {
namespace {

// Numbers apart by ';' from `i` up to the final byte `final`, `i` left
// past it; nothing when the reply is not complete or not of that form.
std::optional<std::vector<int>> numbers_up_to(std::string_view s, size_t& i, std::string_view final) {
  std::vector<int> numbers;
  for (;;) {
    const std::optional<int> n = decimal_at(s, i);
    // A fifth number is refused, as is a string that ends before its final byte.
    if (!n || i >= s.size() || numbers.size() == 4) return std::nullopt;
    numbers.push_back(*n);
    if (s.substr(i).starts_with(final)) {
      i += final.size();
      return numbers;
    }
    if (s[i++] != ';') return std::nullopt;
  }
}

}  // namespace

std::optional<Parsed<std::optional<PixelSize>>> sixel_limit_at(std::string_view s, size_t at) {
  if (!s.substr(at).starts_with("\x1b[?2;")) return std::nullopt;
  // Past ESC [ ? only, so that the 2 is read again as the first of the numbers.
  size_t i = at + 3;
  const std::optional<std::vector<int>> n = numbers_up_to(s, i, "S");
  if (!n || n->size() < 2) return std::nullopt;
  Parsed<std::optional<PixelSize>> reply{std::nullopt, i};
  // The numbers are 2, status, width and height: ESC[?2;0;800;600S gives 800x600. Another status,
  // or a missing or zero size, still counts as a reply, but with no limit in it.
  if ((*n)[1] == 0 && n->size() == 4 && (*n)[2] > 0 && (*n)[3] > 0) reply.value = PixelSize{(*n)[2], (*n)[3]};
  return reply;
}

// True when the terminal knows the mode, even if it is off at the moment: ESC[?1016;2$y gives
// true, ESC[?1016;0$y false.
std::optional<Parsed<bool>> sgr_pixels_at(std::string_view s, size_t at) {
  if (!s.substr(at).starts_with("\x1b[?1016;")) return std::nullopt;
  size_t i = at + 3;
  const std::optional<std::vector<int>> n = numbers_up_to(s, i, "$y");
  if (!n || n->size() != 2) return std::nullopt;
  // 1 set, 2 reset, 3 set for good; 0 unknown, 4 reset for good.
  return Parsed<bool>{(*n)[1] >= 1 && (*n)[1] <= 3, i};
}

std::optional<Parsed<std::vector<int>>> secondary_attributes_at(std::string_view s, size_t at) {
  if (!s.substr(at).starts_with("\x1b[>")) return std::nullopt;
  size_t i = at + 3;
  std::optional<std::vector<int>> n = numbers_up_to(s, i, "c");
  if (!n) return std::nullopt;
  return Parsed<std::vector<int>>{std::move(*n), i};
}

namespace {

// One reply starting at `at`, its end and what it says; nothing when
// there is none there (or it is not complete).
struct Reply {
  size_t end = 0;
  enum Kind { kAttributes, kKitty, kCellSize, kGraphicsLimit, kModeReport } kind = kAttributes;
  // Set for one kind each: sixel for kAttributes, ok for kKitty, and the cell below for kCellSize.
  bool sixel = false, ok = false;
  CellPixels cell;
};

std::optional<Reply> reply_at(std::string_view s, size_t at) {
  Reply r;
  // The limit and mode reports also begin with ESC [ ?, so they are tried before the device
  // attributes, whose loop would turn down their final bytes. ESC[?2;4c fails here for want of an
  // S and goes on to that loop.
  if (const auto limit = sixel_limit_at(s, at)) {
    r.end = limit->end;
    r.kind = Reply::kGraphicsLimit;
    return r;
  }
  if (const std::optional<Parsed<bool>> mode = sgr_pixels_at(s, at)) {
    r.end = mode->end;
    r.kind = Reply::kModeReport;
    return r;
  }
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
      // Sixel is a 4 standing as a whole number: ESC[?62;4c has it, ESC[?64c does not.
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
    // Height comes first in the reply: ESC[6;16;8t is a cell 8 wide and 16 high.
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

// The order is a contract: graphics_replies reads the answers by index, and ask_before_screen
// takes the last query. Adding or moving one means changing those too, and kGraphicsQueries.
std::vector<TerminalQuery> graphics_queries(bool fence, bool kitty) {
  // A multiplexer keeps an APC string as the pane's title.
  return {{kitty ? "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" : "", ReplyKind::kKittyGraphics},
          {"\x1b[16t", ReplyKind::kCellSize},
          {"\x1b[?2;1S", ReplyKind::kGraphicsLimit},
          {"\x1b[?1016$p", ReplyKind::kModeReport},
          {"\x1b[>0q", ReplyKind::kVersion},
          {"\x1b[>c", ReplyKind::kSecondaryAttributes},
          {"\x1b[c", ReplyKind::kDeviceAttributes, fence}};
}

std::optional<GraphicsReplies> graphics_replies(std::span<const std::optional<std::string>> answers) {
  // Without the device attributes, the last question, the whole round counts as unanswered, and
  // under kAuto the choice falls to cells.
  if (answers.size() != kGraphicsQueries || !answers[6]) return std::nullopt;
  // An answer of the right kind that does not read as one says nothing.
  const auto read = [&](size_t i, Reply::Kind kind) {
    // The reply has to fill its answer to the last byte, or it is dropped.
    std::optional<Reply> r = answers[i] ? reply_at(*answers[i], 0) : std::nullopt;
    return r && r->kind == kind && r->end == answers[i]->size() ? r : std::nullopt;
  };
  GraphicsReplies replies;
  if (const auto kitty = read(0, Reply::kKitty)) replies.kitty = kitty->ok;
  if (const auto size = read(1, Reply::kCellSize); size && size->cell.width > 0 && size->cell.height > 0)
    replies.cell = size->cell;
  if (answers[2]) {
    if (const auto limit = sixel_limit_at(*answers[2], 0)) replies.largest_sixel = limit->value;
  }
  if (answers[3]) {
    if (const auto mode = sgr_pixels_at(*answers[3], 0)) replies.sgr_pixels = mode->value;
  }
  if (answers[4]) replies.version = version_name(*answers[4]);
  if (answers[5]) {
    if (auto secondary = secondary_attributes_at(*answers[5], 0); secondary && secondary->end == answers[5]->size())
      replies.secondary = std::move(secondary->value);
  }
  if (const auto attributes = read(6, Reply::kAttributes)) replies.sixel = attributes->sixel;
  return replies;
}

TerminalIdentity identify_terminal(const std::optional<GraphicsReplies>& replies, const Environment& environment) {
  if (!replies) return identify_terminal("", {}, environment);
  return identify_terminal(replies->version, replies->secondary, environment);
}

const char* multiplexer_named(const char* tmux, const char* sty, const char* term) {
  const std::string_view t = term ? term : "";
  // An empty variable counts as unset. tmux is tested first, so TMUX set with a TERM of
  // screen-256color still gives tmux.
  if ((tmux && *tmux) || t.starts_with("tmux")) return "tmux";
  if ((sty && *sty) || t.starts_with("screen")) return "screen";
  return nullptr;
}

namespace {

// The protocol and why, before the terminal's traits.
struct Choice {
  PixelProtocol protocol;
  // Needs a comma or colon after the protocol's name: set_up_pixels cuts there to put the scale
  // in, so "sixel, as asked" at scale 2 becomes "sixel at 2x, as asked".
  std::string why;
};

Choice protocol_for(Graphics asked, const std::optional<GraphicsReplies>& replies, const char* multiplexer) {
  // A protocol asked for by name wins outright, whatever the replies or the multiplexer say; the
  // tests after the switch are for kAuto alone.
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
  if (multiplexer) return {PixelProtocol::kCells, std::string("cells: inside ") + multiplexer + ", which passes no pixels"};
  if (!replies) return {PixelProtocol::kCells, "cells: the terminal did not answer the graphics query"};
  if (replies->kitty) return {PixelProtocol::kKitty, "kitty graphics: the terminal answered its query"};
  if (replies->sixel) return {PixelProtocol::kSixel, "sixel: the terminal's device attributes hold it"};
  return {PixelProtocol::kCells, "cells: the terminal offers neither sixel nor kitty graphics"};
}

}  // namespace

GraphicsDecision decide_graphics(Graphics asked, const std::optional<GraphicsReplies>& replies,
                                 const char* multiplexer, const TerminalIdentity& terminal) {
  // Under kAuto a kitty choice means that replies is set, which the test below counts on when it
  // reads the sixel answer. Kitty asked for by name is not swapped for sixel.
  Choice choice = protocol_for(asked, replies, multiplexer);
  const TerminalTraits traits = terminal.traits();
  // Without frame edits each change costs a whole image; sixel sends only the changed parts.
  if (asked == Graphics::kAuto && choice.protocol == PixelProtocol::kKitty && !traits.kitty_frame_edits &&
      replies->sixel) {
    choice = {PixelProtocol::kSixel, "sixel: the terminal's device attributes hold it, and its kitty graphics take "
                                     "no frame edits"};
  }
  return {choice.protocol, std::move(choice.why), traits};
}

Graphics asked_graphics(std::optional<Graphics> given, const char* environment) {
  // First the caller's choice, then a name from the environment; an unset or unknown name falls
  // through to kAuto.
  if (given) return *given;
  if (environment) {
    if (const std::optional<Graphics> named = graphics_named(environment)) return *named;
  }
  return Graphics::kAuto;
}

}  // namespace vitrine
