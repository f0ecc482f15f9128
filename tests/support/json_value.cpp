/*
 * A recursive-descent JSON reader: one position moves forward through the text, value() chooses a
 * branch by the next character, and objects and arrays call back into value(). Whitespace is
 * skipped before a token rather than after it, so document() skips once more before it checks that
 * the text is used up. A failed check throws from wherever it occurs, so the caller never gets a
 * partial value.
 */
#include "tests/support/json_value.hpp"

#include <charconv>
#include <stdexcept>

#include "vitrine/display/cp437.hpp"

namespace vitrine::recording_test {
namespace {

// Holds only a view, so the text must outlive the parser; the values it returns own their strings.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  JsonValue document() {
    JsonValue v = value();
    space();
    if (i_ != s_.size()) fail("text after the value");
    return v;
  }

 private:
  // The byte given is where reading stopped, which can be just past the offending character.
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("bad JSON at byte " + std::to_string(i_) + ": " + why);
  }
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  // Moves past c only if it comes next, but skips the whitespace before it either way.
  bool eat(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  void expect(char c) {
    if (!eat(c)) fail(std::string("expected '") + c + "'");
  }
  // What follows the word is not checked here: "truex" gives true, and document() then fails on
  // the "x".
  bool word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  JsonValue value() {
    space();
    if (i_ == s_.size()) fail("no value");
    const char c = s_[i_];
    if (c == '{') return object();
    if (c == '[') return array();
    if (c == '"') return {string()};
    if (word("true")) return {true};
    if (word("false")) return {false};
    if (word("null")) return {nullptr};
    // Anything unrecognised ends up here too and fails as a bad number, for want of digits.
    return {number()};
  }

  JsonValue object() {
    expect('{');
    JsonObject members;
    // The empty object is settled before the loop, so a name is required after each comma and
    // {"a":1,} fails.
    if (eat('}')) return {members};
    do {
      space();
      if (i_ == s_.size() || s_[i_] != '"') fail("expected a member name");
      std::string name = string();
      expect(':');
      // Duplicate names are all kept, in the order of the text.
      members.emplace_back(std::move(name), value());
    } while (eat(','));
    expect('}');
    return {members};
  }

  JsonValue array() {
    expect('[');
    JsonArray items;
    if (eat(']')) return {items};
    // After a comma value() must find an item, so [1,] fails at the bracket.
    do items.push_back(value());
    while (eat(','));
    expect(']');
    return {items};
  }

  double number() {
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    // Returns how many digits it passed, so that each caller can insist on at least one.
    const auto digits = [this] {
      const size_t from = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      return i_ - from;
    };
    const size_t whole = digits();
    // For "012" whole is 3 and the first digit is 0, so it fails; "0" and "-0" pass.
    if (whole == 0 || (whole > 1 && s_[i_ - whole] == '0')) fail("bad number");
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (digits() == 0) fail("bad fraction");
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (digits() == 0) fail("bad exponent");
    }
    double d = 0;
    // The syntax is checked by hand above because from_chars is laxer and would also take "012" or
    // "inf".
    std::from_chars(s_.data() + start, s_.data() + i_, d);
    return d;
  }

  uint32_t hex4() {
    if (i_ + 4 > s_.size()) fail("short \\u escape");
    uint32_t u = 0;
    const auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, u, 16);
    // from_chars stops at the first character that is not a hex digit, so "12G4" would pass as
    // 0x12 without the check on end.
    if (ec != std::errc() || end != s_.data() + i_ + 4) fail("bad \\u escape");
    i_ += 4;
    return u;
  }

  std::string string() {
    // Callers have already seen the quote at this position, so it is skipped unchecked.
    ++i_;  // the opening quote
    std::string out;
    while (true) {
      if (i_ == s_.size()) fail("unterminated string");
      const auto c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return out;
      // Bytes from 0x80 up, the parts of UTF-8 characters, pass through unchanged.
      if (c < 0x20) fail("raw control code in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (i_ == s_.size()) fail("unterminated escape");
      switch (s_[i_++]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t u = hex4();
          if (u >= 0xD800 && u < 0xDC00) {
            if (!word("\\u")) fail("lone high surrogate");
            const uint32_t low = hex4();
            if (low < 0xDC00 || low >= 0xE000) fail("bad low surrogate");
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else if (u >= 0xDC00 && u < 0xE000) {
            fail("lone low surrogate");
          }
          append_utf8(out, u);
          break;
        }
        default:
          fail("bad escape");
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

// Searches in order, so the first of duplicate names wins. The pointer refers into this value and
// is good only while it lives unchanged.
const JsonValue* JsonValue::member(std::string_view name) const {
  if (!is_object()) return nullptr;
  for (const auto& [key, value] : std::get<JsonObject>(v)) {
    if (key == name) return &value;
  }
  return nullptr;
}

JsonValue parse_json(std::string_view text) { return Parser(text).document(); }

}  // namespace vitrine::recording_test
