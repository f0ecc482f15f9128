#pragma once

// The terminal's input bytes as keys and characters, decoded here rather
// than by curses, which reads a byte per system call (and polls before
// each): one read takes whatever has come. Internal to the terminal host;
// knows no curses, so that it can be tried on made-up sequences.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vitrine/terminal/internal/key_map.hpp"

namespace vitrine {

class KeyDecoder {
 public:
  // The sequences the terminal sends for keys (its terminfo entry's key
  // strings and the ECMA-48 cursor keys), each with its curses key code;
  // characters as UTF-8 when `utf8`, else a byte each (Latin-1).
  KeyDecoder(std::vector<std::pair<std::string, int>> sequences, bool utf8);

  // Bytes read from the terminal.
  void feed(std::string_view bytes);
  // Whether bytes are held, not yet taken.
  bool holding() const { return !held_.empty(); }
  // Whether what is held ends with the start of a key's sequence (or of a
  // character): more may be on its way, worth a short wait.
  bool incomplete() const;
  // Everything held, decoded, appended to `out`, in order: the longest
  // sequence known at each place, else one character. With `complete`
  // false, an incomplete end is kept for the next bytes.
  void take(std::vector<TerminalInput>& out, bool complete);

 private:
  // Bytes of the character at the start of `s` and its code point, or 0.
  size_t character(std::string_view s, char32_t& ch) const;

  std::vector<std::pair<std::string, int>> sequences_;  // longest first
  bool utf8_;
  std::string held_;
};

}  // namespace vitrine
