/*
 * Turns raw terminal bytes into key codes and characters. Bytes gather in held_ through feed(),
 * and take() consumes them from the front, trying key sequences before characters. incomplete()
 * looks only at the end of held_, so a caller can wait briefly for more before calling take() with
 * `complete` true.
 */
#include "vitrine/terminal/internal/key_decoder.hpp"

#include <algorithm>
#include <cstdint>

namespace vitrine {
namespace {

// A lead byte's sequence length in UTF-8, or 0 for a byte that cannot lead.
size_t utf8_length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<std::pair<std::string, int>> sequences, bool utf8)
    : sequences_(std::move(sequences)), utf8_(utf8) {
  // An empty sequence would match everywhere and advance take() by nothing, so its loop would
  // never end.
  std::erase_if(sequences_, [](const auto& s) { return s.first.empty(); });
  // take() uses the first match, so longest first makes that the longest; among equal sequences
  // the one given first wins.
  std::stable_sort(sequences_.begin(), sequences_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void KeyDecoder::feed(std::string_view bytes) { held_.append(bytes); }

size_t KeyDecoder::character(std::string_view s, char32_t& ch) const {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  if (!utf8_) {
    ch = b(0);
    return 1;
  }
  const size_t n = utf8_length(b(0));
  // 0 means either malformed or cut short; take() tells them apart by the lead byte's length.
  if (n == 0 || s.size() < n) return 0;
  // The mask keeps the lead's payload bits: E2 99 AA gives 2, then 0x99, then 0x266A.
  ch = n == 1 ? b(0) : b(0) & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    ch = ch << 6 | (b(i) & 0x3F);
  }
  const bool overlong = (n == 3 && ch < 0x800) || (n == 4 && ch < 0x10000);
  if (overlong || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return 0;
  return n;
}

bool KeyDecoder::incomplete() const {
  if (held_.empty()) return false;
  // The start of a sequence, with nothing else after it.
  if (const size_t at = held_.rfind('\x1b'); at != std::string::npos) {
    const std::string_view tail = std::string_view(held_).substr(at);
    for (const auto& [bytes, code] : sequences_) {
      if (bytes.size() > tail.size() && bytes.starts_with(tail)) return true;
    }
  }
  // The start of a character.
  if (!utf8_) return false;
  // Three bytes back suffice, as a character has at most four: after E2 99, E2 is found at 2 and
  // needs 3.
  for (size_t back = 1; back <= std::min<size_t>(3, held_.size()); ++back) {
    const auto byte = static_cast<uint8_t>(held_[held_.size() - back]);
    if ((byte & 0xC0) != 0x80) return utf8_length(byte) > back;
  }
  return false;
}

void KeyDecoder::take(std::vector<TerminalInput>& out, bool complete) {
  const std::string_view all = held_;
  size_t i = 0;
  while (i < all.size()) {
    const std::string_view rest = all.substr(i);
    const auto known =
        std::find_if(sequences_.begin(), sequences_.end(), [&](const auto& s) { return rest.starts_with(s.first); });
    // A whole sequence is taken at once, even if a longer one starts with it.
    if (known != sequences_.end()) {
      out.push_back(TerminalInput::key_code(known->second));
      i += known->first.size();
      continue;
    }
    if (!complete) {
      // Kept for the bytes still to come: the start of a sequence or of a character.
      const bool start_of_sequence = std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& s) {
        return s.first.size() > rest.size() && s.first.starts_with(rest);
      });
      char32_t ch = 0;
      const bool start_of_character =
          utf8_ && character(rest, ch) == 0 && utf8_length(static_cast<uint8_t>(rest[0])) > rest.size();
      if (start_of_sequence || start_of_character) break;
    }
    char32_t ch = 0;
    if (const size_t n = character(rest, ch)) {
      out.push_back(TerminalInput::character(ch));
      i += n;
    } else {
      // Skipping just one byte lets decoding resume at the next.
      ++i;  // a byte that is no character: dropped
    }
  }
  // `all` views held_, so nothing is erased until the loop is over.
  held_.erase(0, i);
}

}  // namespace vitrine
