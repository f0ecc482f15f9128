#include "vitrine/terminal/internal/input_tokenizer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "vitrine/machine/mouse.hpp"

namespace vitrine {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kStringTerminator = "\x1b\\";

// The answers known: a control sequence (ESC [) that starts with the
// introducer and ends in `final`, or a control string (ESC P, ESC _) that
// starts with it and ends in ESC \ (`final` 0). The first row that fits
// is the answer's kind.
struct ReplyRow {
  ReplyKind kind;
  std::string_view introducer;
  char final;
};
constexpr ReplyRow kReplies[] = {
    {ReplyKind::kDeviceAttributes, "\x1b[?", 'c'},
    {ReplyKind::kSecondaryAttributes, "\x1b[>", 'c'},
    {ReplyKind::kGraphicsLimit, "\x1b[?2;", 'S'},
    {ReplyKind::kModeReport, "\x1b[?1016;", 'y'},
    {ReplyKind::kCellSize, "\x1b[6;", 't'},
    {ReplyKind::kCursorPosition, "\x1b[", 'R'},
    {ReplyKind::kStatusString, "\x1bP1$r", 0},
    {ReplyKind::kStatusString, "\x1bP0$r", 0},
    {ReplyKind::kKittyGraphics, "\x1b_G", 0},
    {ReplyKind::kVersion, "\x1bP>|", 0},
};

// Longer than any report of a terminal of 9999 x 9999 cells (or pixels).
constexpr size_t kLongestReport = 24;
// Longer than any answer to a question this host asks.
constexpr size_t kLongestSequence = 64;
constexpr size_t kLongestString = 256;

constexpr int kAnyButton = -1;  // an old-form release, which names none

bool parameter_byte(uint8_t b) { return b >= 0x20 && b <= 0x3F; }  // and intermediates
bool final_byte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// A lead byte's sequence length in UTF-8, or 0 for a byte that cannot lead.
size_t utf8_length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The event of a report's button code `b` at a 0-based cell; none for the
// wheel or a cell before the first.
std::optional<SgrMouseEvent> event_of(int b, int row, int col, bool released) {
  if (b & 64 || row < 0 || col < 0) return std::nullopt;
  static constexpr int kDriverButton[] = {kLeftButton, kMiddleButton, kRightButton, kAnyButton};
  SgrMouseEvent e;
  e.row = row;
  e.col = col;
  if (b & 32) {
    e.kind = SgrMouseEvent::kMove;
  } else {
    e.kind = released || (b & 3) == 3 ? SgrMouseEvent::kRelease : SgrMouseEvent::kPress;
    e.button = kDriverButton[b & 3];
  }
  return e;
}

}  // namespace

struct InputTokenizer::Scan {
  // kPrefix: no token, its bytes go with the next one's.
  enum What { kToken, kDrop, kPrefix, kNeedMore } what = kNeedMore;
  size_t length = 0;
  InputToken token;

  static Scan need_more() { return {}; }
  static Scan drop(size_t n) { return {kDrop, n, {}}; }
  static Scan key(TerminalInput in, size_t n) {
    Scan s{kToken, n, {}};
    s.token.key = in;
    return s;
  }
  static Scan mouse(std::optional<SgrMouseEvent> e, size_t n) {
    if (!e) return drop(n);
    Scan s{kToken, n, {}};
    s.token.kind = InputToken::Kind::kMouse;
    s.token.mouse = *e;
    return s;
  }
  static Scan reply(ReplyKind kind, std::string_view bytes) {
    Scan s{kToken, bytes.size(), {}};
    s.token.kind = InputToken::Kind::kReply;
    s.token.reply = kind;
    s.token.bytes = bytes;
    return s;
  }
};

InputTokenizer::InputTokenizer(std::vector<std::pair<std::string, int>> sequences, bool utf8)
    : sequences_(std::move(sequences)), utf8_(utf8) {
  std::erase_if(sequences_, [](const auto& s) { return s.first.empty(); });
  std::stable_sort(sequences_.begin(), sequences_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void InputTokenizer::feed(std::string_view bytes, Nanos at) {
  if (bytes.empty()) return;
  // A start whose wait ran out before these bytes came is not completed by them.
  if (const std::optional<Nanos> until = waiting_until(); until && at >= *until) stale_end_ = held_.size();
  if (start_ == held_.size() || start_ > 4096) {
    held_.erase(0, start_);
    stale_end_ -= std::min(stale_end_, start_);
    start_ = 0;
  }
  held_.append(bytes);
  fed_at_ = at;
}

size_t InputTokenizer::character(std::string_view s, char32_t& ch) const {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  if (!utf8_) {
    ch = b(0);
    return 1;
  }
  const size_t n = utf8_length(b(0));
  if (n == 0 || s.size() < n) return 0;
  ch = n == 1 ? b(0) : b(0) & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    ch = ch << 6 | (b(i) & 0x3F);
  }
  const bool overlong = (n == 3 && ch < 0x800) || (n == 4 && ch < 0x10000);
  if (overlong || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return 0;
  return n;
}

bool InputTokenizer::character_start(std::string_view s) const {
  if (!utf8_ || utf8_length(static_cast<uint8_t>(s[0])) <= s.size()) return false;
  return std::all_of(s.begin() + 1, s.end(), [](char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; });
}

InputTokenizer::Scan InputTokenizer::scan(std::string_view s, bool final, bool deciding) const {
  for (const auto& [bytes, code] : sequences_) {
    if (s.starts_with(bytes)) return Scan::key(TerminalInput::key_code(code), bytes.size());
  }
  const bool key_start = std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& k) {
    return k.first.size() > s.size() && k.first.starts_with(s);
  });
  if (s[0] == kEsc) return scan_esc(s, final, key_start, deciding);
  if (key_start && !final) return Scan::need_more();
  char32_t ch = 0;
  if (const size_t n = character(s, ch)) return Scan::key(TerminalInput::character(ch), n);
  if (!final && character_start(s)) return Scan::need_more();
  return Scan::drop(1);  // a byte that is no character
}

InputTokenizer::Scan InputTokenizer::scan_esc(std::string_view s, bool final, bool key_start,
                                              bool deciding) const {
  // An Esc that starts nothing known: the Esc key, or no key when a key or
  // a character follows it (Alt held down, or a sequence not known).
  const auto esc = [&]() -> Scan {
    const Scan alone = Scan::key(TerminalInput::character(U'\x1b'), 1);
    if (deciding || s.size() == 1) return alone;
    const Scan after = scan(s.substr(1), final, true);
    if (after.what == Scan::kNeedMore) return after;
    const bool key_after = after.what == Scan::kToken && after.token.kind == InputToken::Kind::kKey &&
                           after.token.key != TerminalInput::character(U'\x1b');
    return key_after ? Scan{Scan::kPrefix, 1, {}} : alone;
  };
  // Not complete yet: more may come; when none will, the start of a key
  // is read as characters, a started report or answer dropped.
  const auto cut = [&](bool started) -> Scan {
    if (!final) return Scan::need_more();
    return started && !key_start ? Scan::drop(s.size()) : esc();
  };
  if (s.size() < 3) {
    const bool introducer = s.size() == 1 || s[1] == '[' || s[1] == 'P' || s[1] == '_';
    return key_start || introducer ? cut(false) : esc();
  }
  if (s[1] == '[') {
    if (s[2] == '<') {
      // ESC [ < b ; x ; y M (or m): three numbers, nothing else.
      std::array<int, 3> numbers{};
      size_t field = 0;
      bool digits = false, bad = false;
      for (size_t i = 3; i < s.size(); ++i) {
        if (i >= kLongestReport) return Scan::drop(i);
        const auto b = static_cast<uint8_t>(s[i]);
        if (b >= '0' && b <= '9') {
          if (numbers[field] < 100000) numbers[field] = numbers[field] * 10 + (b - '0');
          digits = true;
        } else if (b == ';') {
          bad = bad || !digits || field == 2;
          if (!bad) ++field;
          digits = false;
        } else if (parameter_byte(b)) {
          bad = true;
        } else if (final_byte(b)) {
          if (bad || !digits || field != 2 || (b != 'M' && b != 'm') || (numbers[0] & 3) == 3) return Scan::drop(i + 1);
          return Scan::mouse(event_of(numbers[0], numbers[2] - 1, numbers[1] - 1, b == 'm'), i + 1);
        } else {
          return Scan::drop(i);  // broken off: what broke it is read anew
        }
      }
      return cut(true);
    }
    if (s[2] == 'M') {
      // The old form: ESC [ M and three bytes of 32 + the button code and
      // 33 + the column and row.
      for (size_t i = 3; i < std::min<size_t>(s.size(), 6); ++i) {
        if (static_cast<uint8_t>(s[i]) < 32) return Scan::drop(i);
      }
      if (s.size() < 6) return cut(true);
      const auto v = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
      return Scan::mouse(event_of(v(3) - 32, v(5) - 33, v(4) - 33, false), 6);
    }
    // A control sequence: an answer of the table, else what it was before
    // (characters after an Esc that is no key).
    for (size_t i = 2; i < std::min(s.size(), kLongestSequence); ++i) {
      const auto b = static_cast<uint8_t>(s[i]);
      if (parameter_byte(b)) continue;
      if (!final_byte(b)) return esc();
      const std::string_view sequence = s.substr(0, i + 1);
      for (const ReplyRow& row : kReplies) {
        if (row.final == b && sequence.starts_with(row.introducer)) return Scan::reply(row.kind, sequence);
      }
      return esc();
    }
    return s.size() >= kLongestSequence ? esc() : cut(true);
  }
  if (s[1] == 'P' || s[1] == '_') {
    // A control string: an answer of the table, ended by ESC backslash.
    for (const ReplyRow& row : kReplies) {
      if (row.final != 0) continue;
      if (row.introducer.size() > s.size() && row.introducer.starts_with(s)) return cut(false);
      if (!s.starts_with(row.introducer)) continue;
      for (size_t i = row.introducer.size(); i < s.size(); ++i) {
        if (i >= kLongestString) return Scan::drop(i);
        if (s[i] != kEsc) continue;
        if (i + 1 == s.size()) break;
        if (s[i + 1] != '\\') return Scan::drop(i);
        return Scan::reply(row.kind, s.substr(0, i + kStringTerminator.size()));
      }
      return cut(true);
    }
  }
  return key_start ? cut(false) : esc();
}

std::optional<InputToken> InputTokenizer::next(Nanos now) {
  size_t from = start_;  // where the next token's bytes begin
  while (start_ < held_.size()) {
    const bool stale = start_ < stale_end_;
    const std::string_view s = std::string_view(held_).substr(start_, stale ? stale_end_ - start_ : held_.npos);
    Scan r = scan(s, false);
    if (r.what == Scan::kNeedMore) {
      if (!stale && now < fed_at_ + kSequenceWait) return std::nullopt;
      r = scan(s, true);
    }
    start_ += r.length;
    if (r.what == Scan::kPrefix) continue;
    if (r.what == Scan::kDrop) {
      from = start_;
      continue;
    }
    InputToken& token = r.token;
    if (token.kind != InputToken::Kind::kReply) token.bytes.assign(held_, from, start_ - from);
    if (token.kind == InputToken::Kind::kMouse) {
      if (token.mouse.button == kAnyButton) token.mouse.button = pressed_;
      if (token.mouse.kind == SgrMouseEvent::kPress) pressed_ = token.mouse.button;
    }
    return std::move(token);
  }
  return std::nullopt;
}

std::optional<Nanos> InputTokenizer::waiting_until() const {
  if (!holding() || start_ < stale_end_) return std::nullopt;
  if (scan(std::string_view(held_).substr(start_), false).what != Scan::kNeedMore) return std::nullopt;
  return fed_at_ + kSequenceWait;
}

}  // namespace vitrine
