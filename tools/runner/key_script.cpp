/*
 * Turns blank-separated tokens into key presses. Both parse_key_script overloads push their text
 * through a Parser, which gathers one token at a time and looks it up with key_for_token at the
 * blank that ends it. finish() must come last, because no blank need follow the last token. The
 * first token that names no key ends the parse with a KeyScriptError carrying its text and
 * position.
 */
#include "tools/runner/key_script.hpp"

#include "tools/runner/message_text.hpp"

#include <array>
#include <charconv>
#include <istream>
#include <optional>
#include <string>
#include <utility>

namespace vitrine::headless {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Ordinary keys carry the scan code of their key on the PC keyboard.
constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"up", Key::extended(72)},           {"down", Key::extended(80)},   {"left", Key::extended(75)},
    {"right", Key::extended(77)},        {"home", Key::extended(71)},   {"end", Key::extended(79)},
    {"pgup", Key::extended(73)},         {"pgdn", Key::extended(81)},   {"ins", Key::extended(82)},
    {"del", Key::extended(83)},          {"f1", Key::extended(59)},     {"f2", Key::extended(60)},
    {"f3", Key::extended(61)},           {"f4", Key::extended(62)},     {"f5", Key::extended(63)},
    {"f6", Key::extended(64)},           {"f7", Key::extended(65)},     {"f8", Key::extended(66)},
    {"f9", Key::extended(67)},           {"f10", Key::extended(68)},    {"enter", Key::ordinary(13, 28)},
    {"esc", Key::ordinary(27, 1)},       {"tab", Key::ordinary(9, 15)}, {"space", Key::ordinary(32, 57)},
    {"backspace", Key::ordinary(8, 14)},
}};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// `digits` as a decimal number from lo to hi, or nothing.
std::optional<int> number_in(std::string_view digits, int lo, int hi) {
  // from_chars would take a leading minus sign, so anything but digits is refused first; "007"
  // still gives 7.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || n < lo || n > hi) return std::nullopt;
  return n;
}

std::optional<int> after_prefix(std::string_view token, std::string_view prefix, int lo, int hi) {
  if (!token.starts_with(prefix)) return std::nullopt;
  return number_in(token.substr(prefix.size()), lo, hi);
}

// Splits the script into tokens as its text comes, keeping of each token
// no more than a message needs.
class Parser {
 public:
  void feed(std::string_view text) {
    for (const char c : text) {
      if (is_blank(c)) {
        end_token();
        continue;
      }
      // The token is counted at its first character, so position_ is already right when end_token
      // throws; length_ goes on counting past what token_ keeps.
      if (length_++ == 0) ++position_;
      if (token_.size() < KeyScriptError::kTokenKept) token_ += c;
    }
  }

  std::vector<Key> finish() {
    end_token();
    return std::move(keys_);
  }

 private:
  void end_token() {
    if (length_ == 0) return;
    // A cut token is refused without a lookup: the part kept could name a key that the whole token
    // does not.
    const bool cut = length_ > token_.size();
    const std::optional<Key> key = cut ? std::nullopt : key_for_token(token_);
    if (!key) throw KeyScriptError(std::move(token_), position_, cut);
    keys_.push_back(*key);
    token_.clear();
    length_ = 0;
  }

  std::vector<Key> keys_;
  std::string token_;
  size_t length_ = 0;  // of the token so far, kept or not
  int64_t position_ = 0;
};

}  // namespace

// The base class is built before token_, so the message quotes the token before it is moved away.
KeyScriptError::KeyScriptError(std::string token, int64_t position, bool cut)
    : std::runtime_error("bad key token " + quoted_input(token, kQuoteLimit, cut) + " (token " +
                         std::to_string(position) + " of the key script)"),
      token_(std::move(token)),
      position_(position) {}

std::optional<Key> key_for_token(std::string_view token) {
  for (const NamedKey& k : kNamedKeys) {
    if (token == k.name) return k.key;
  }
  if (const auto scan = after_prefix(token, "scan:", 0, 255)) return Key::extended(static_cast<uint8_t>(*scan));
  if (const auto code = after_prefix(token, "code:", 1, 255)) return Key::ordinary(static_cast<uint8_t>(*code));
  // One byte stands for itself, as "a" gives code 97; a character of several UTF-8 bytes names no
  // key.
  if (token.size() == 1 && token[0] != '\0' && !is_blank(token[0]))
    return Key::ordinary(static_cast<uint8_t>(token[0]));
  return std::nullopt;
}

std::vector<Key> parse_key_script(std::string_view script) {
  Parser parser;
  parser.feed(script);
  return parser.finish();
}

std::vector<Key> parse_key_script(std::istream& in) {
  Parser parser;
  char chunk[1 << 16];
  // The last, short read fails but leaves gcount() above 0, so its bytes are fed too. A token
  // split between two chunks is joined, as the Parser keeps its state between feeds.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    parser.feed(std::string_view(chunk, static_cast<size_t>(in.gcount())));
  return parser.finish();
}

}  // namespace vitrine::headless
