#pragma once

// The one reader of the terminal's input: its bytes as keys, mouse
// reports and the answers to the host's questions, in the order they
// came. A pure function of the bytes and the times they came, so that it
// can be tried on made-up and fuzzed input. Internal to the terminal host;
// knows no curses.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vitrine/machine/display_profile.hpp"
#include "vitrine/terminal/internal/key_map.hpp"

namespace vitrine {

// The terminal's mouse reporting: button presses and releases, and motion
// while a button is held (1000, 1002), in the SGR form (1006) that has no
// limit of columns. Written only while the program has its driver on.
inline constexpr std::string_view kMouseReportingOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseReportingOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// The same reports in pixels instead of cells (1016), from the top left
// of the first cell, over the PC's own pixels where the terminal has it.
inline constexpr std::string_view kMousePixelsOn = "\x1b[?1016h";
inline constexpr std::string_view kMousePixelsOff = "\x1b[?1016l";

// One mouse report, "ESC [ < b ; x ; y M" (or "m" for a release), or the
// old form "ESC [ M" and three bytes, which a terminal without the SGR
// form sends.
struct SgrMouseEvent {
  enum Kind { kPress, kRelease, kMove } kind = kPress;
  int button = 0;  // the driver's numbering: 0 left, 1 right, 2 middle
  int row = 0;     // 0-based terminal cell (or pixel, with 1016 on)
  int col = 0;
  friend bool operator==(const SgrMouseEvent&, const SgrMouseEvent&) = default;
};

// The answers the tokenizer knows, each one row of its table (see
// input_tokenizer.cpp): a new question's answer is a new row there.
enum class ReplyKind {
  kCursorPosition,    // ESC [ row ; col R
  kDeviceAttributes,  // ESC [ ? ... c
  kCellSize,          // ESC [ 6 ; height ; width t
  kStatusString,      // ESC P 1 $ r ... ESC \ (or 0 $ r): DECRQSS's answer
  kKittyGraphics,     // ESC _ G ... ESC \ .
  kGraphicsLimit,     // ESC [ ? 2 ; status ; width ; height S (XTSMGRAPHICS)
  kModeReport,        // ESC [ ? 1016 ; Ps $ y (DECRQM of the mouse in pixels)
  kVersion,           // ESC P > | name(version) ESC \ (XTVERSION)
  kSecondaryAttributes,  // ESC [ > Pp ; Pv ; Pc c
};

// One thing the terminal sent.
struct InputToken {
  enum class Kind { kKey, kMouse, kReply } kind = Kind::kKey;
  TerminalInput key;    // kKey: a key of the terminfo table, or a character
  SgrMouseEvent mouse;  // kMouse
  ReplyKind reply = ReplyKind::kCursorPosition;  // kReply
  std::string bytes;                             // the bytes it came as

  friend bool operator==(const InputToken&, const InputToken&) = default;
};

// How long the rest of a sequence may take to follow its start, after the
// last bytes came (a lone Esc waits that long).
inline constexpr Nanos kSequenceWait = 20'000'000;

class InputTokenizer {
 public:
  // The sequences the terminal sends for keys (its terminfo entry's key
  // strings and the ECMA-48 cursor keys), each with its curses key code;
  // characters as UTF-8 when `utf8`, else a byte each (Latin-1).
  InputTokenizer(std::vector<std::pair<std::string, int>> key_sequences, bool utf8);

  // Bytes read from the terminal at time `at` (any monotonic clock).
  void feed(std::string_view bytes, Nanos at);

  // The next token complete at time `now`, or nothing. At each place the
  // longest key sequence known is a key; then a mouse report; then an
  // answer of the table; else one character. A start that may yet become
  // one of them waits for its rest until kSequenceWait after the last
  // bytes came; then a key's start is read as characters (a lone Esc is
  // the key), and a started mouse report or answer is dropped, so that what
  // follows it is read as keys. An Esc right before a key or character is
  // no key (the start of a sequence not known, or Alt held down); a wheel
  // turn, a report of no cell and an unknown control string are dropped
  // whole; bytes that are no character are dropped.
  std::optional<InputToken> next(Nanos now);

  // The bytes held, not yet taken as tokens.
  std::string_view held_bytes() const { return std::string_view(held_).substr(start_); }
  // Whether bytes are held, not yet taken as tokens.
  bool holding() const { return start_ < held_.size(); }
  // How many: each may yet be a key.
  size_t held() const { return held_.size() - start_; }
  // When what is held, the start of a sequence, is given up; nothing when
  // a token can be taken now or nothing is held.
  std::optional<Nanos> waiting_until() const;

 private:
  struct Scan;
  // What starts at the beginning of `s`; with `final`, no more bytes will
  // follow it. `deciding` scans only as far as telling whether a key follows an Esc.
  Scan scan(std::string_view s, bool final, bool deciding = false) const;
  Scan scan_esc(std::string_view s, bool final, bool key_start, bool deciding) const;
  // The character at the start of `s` and its length, 0 when it is none.
  size_t character(std::string_view s, char32_t& ch) const;
  // Whether `s` is the start of a character still to be completed.
  bool character_start(std::string_view s) const;

  std::vector<std::pair<std::string, int>> sequences_;  // longest first
  bool utf8_;
  std::string held_;
  size_t start_ = 0;      // where what is not taken begins
  size_t stale_end_ = 0;  // what is held before it waits for nothing more
  Nanos fed_at_ = 0;
  int pressed_ = 0;  // the button an old-form release lets go of
};

}  // namespace vitrine
