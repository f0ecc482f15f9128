#include "vitrine/headless/key_script.hpp"

#include "vitrine/display/message_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine::headless {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Ordinary keys carry the scan code of their key on the PC keyboard.
constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"up", keys::kUp},
    {"down", keys::kDown},
    {"left", keys::kLeft},
    {"right", keys::kRight},
    {"home", keys::kHome},
    {"end", keys::kEnd},
    {"pgup", keys::kPageUp},
    {"pgdn", keys::kPageDown},
    {"ins", keys::kInsert},
    {"del", keys::kDelete},
    {"f1", keys::function_key(1)},
    {"f2", keys::function_key(2)},
    {"f3", keys::function_key(3)},
    {"f4", keys::function_key(4)},
    {"f5", keys::function_key(5)},
    {"f6", keys::function_key(6)},
    {"f7", keys::function_key(7)},
    {"f8", keys::function_key(8)},
    {"f9", keys::function_key(9)},
    {"f10", keys::function_key(10)},
    {"enter", keys::kEnter},
    {"esc", keys::kEsc},
    {"tab", keys::kTab},
    {"space", keys::kSpace},
    {"backspace", keys::kBackspace},
}};

// "backspace": no token that names a key is longer.
constexpr size_t kLongestToken = 9;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// `digits` as a decimal number from lo to hi, or nothing.
std::optional<int> number_in(std::string_view digits, int lo, int hi) {
  // from_chars would take a minus sign and would stop quietly at a trailing letter, so "-5" and
  // "5x" are refused here first.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int n = 0;
  const std::errc ec = std::from_chars(digits.data(), digits.data() + digits.size(), n).ec;
  // A number too large for int comes back as an error code, not as a wrapped value, and is refused
  // like one out of range.
  if (ec != std::errc() || n < lo || n > hi) return std::nullopt;
  return n;
}

std::optional<int> after_prefix(std::string_view token, std::string_view prefix, int lo, int hi) {
  if (!token.starts_with(prefix)) return std::nullopt;
  return number_in(token.substr(prefix.size()), lo, hi);
}

// "ROW,COL" within the screen, 1-based.
std::optional<std::pair<int, int>> cell_in(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto row = number_in(text.substr(0, comma), 1, kScreenRows);
  // The split is at the first comma, so "3,4,5" leaves "4,5" as the column, which number_in()
  // refuses.
  const auto col = number_in(text.substr(comma + 1), 1, kScreenCols);
  if (!row || !col) return std::nullopt;
  return std::pair{*row, *col};
}

// The pointer events of a "press:", "release:" or "click:" token; nothing
// for any other token.
std::optional<TokenSteps> pointer_steps(std::string_view token) {
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view verb = token.substr(0, colon);
  if (verb != "press" && verb != "release" && verb != "click") return std::nullopt;
  const auto cell = cell_in(token.substr(colon + 1));
  if (!cell) return std::nullopt;
  const auto [row, col] = *cell;
  TokenSteps out;
  if (verb != "release") out.steps[out.count++] = ScriptInput::press(row, col);
  if (verb != "press") out.steps[out.count++] = ScriptInput::release(row, col);
  return out;
}

}  // namespace

// Splits the script into tokens as its text comes, keeping of each token
// no more than a message needs.
class KeyScriptParser {
 public:
  // The steps of every token `text` ends, appended to `out`.
  void feed(std::string_view text, std::vector<ScriptInput>& out) {
    for (const char c : text) {
      if (is_blank(c)) {
        end_token(out);
        continue;
      }
      if (length_++ == 0) ++position_;
      // Longer than any key name, it is judged once the message has what
      // it quotes: an endless token would otherwise be read forever.
      if (token_.size() == KeyScriptError::kTokenKept) throw KeyScriptError(std::move(token_), position_, true);
      token_ += c;
    }
  }
  // The script is over: the steps of its last token.
  void finish(std::vector<ScriptInput>& out) { end_token(out); }

 private:
  void end_token(std::vector<ScriptInput>& out) {
    if (length_ == 0) return;
    const bool cut = length_ > token_.size();
    const std::optional<TokenSteps> steps = cut ? std::nullopt : steps_for_token(token_);
    if (!steps) throw KeyScriptError(std::move(token_), position_, cut);
    out.insert(out.end(), steps->steps, steps->steps + steps->count);
    token_.clear();
    length_ = 0;
  }

  std::string token_;
  size_t length_ = 0;  // of the token so far, kept or not
  int64_t position_ = 0;
};

// The base class is built before the members, so the message reads `token` before it is moved into
// token_.
KeyScriptError::KeyScriptError(std::string token, int64_t position, bool cut)
    : std::runtime_error("bad key token " + quoted_input(token, kQuoteLimit, cut) + " (token " +
                         std::to_string(position) + " of the key script)"),
      token_(std::move(token)),
      position_(position) {}

std::optional<Key> key_for_token(std::string_view token) {
  if (token.size() > kLongestToken) return std::nullopt;
  for (const NamedKey& k : kNamedKeys) {
    if (token == k.name) return k.key;
  }
  if (const auto scan = after_prefix(token, "scan:", 0, 255)) return Key::extended(static_cast<uint8_t>(*scan));
  if (const auto code = after_prefix(token, "code:", 1, 255)) return Key::ordinary(static_cast<uint8_t>(*code));
  if (token.size() == 1 && token[0] != '\0' && !is_blank(token[0]))
    return Key::ordinary(static_cast<uint8_t>(token[0]));
  return std::nullopt;
}

std::optional<TokenSteps> steps_for_token(std::string_view token) {
  if (const std::optional<Key> key = key_for_token(token)) {
    TokenSteps out;
    out.steps[out.count++] = *key;
    return out;
  }
  return pointer_steps(token);
}

std::vector<ScriptInput> parse_key_script(std::string_view script) {
  KeyScriptParser parser;
  std::vector<ScriptInput> steps;
  parser.feed(script, steps);
  parser.finish(steps);
  return steps;
}

std::vector<ScriptInput> parse_key_script(std::istream& in) {
  KeyScriptReader reader(in);
  std::vector<ScriptInput> steps;
  while (const std::optional<ScriptInput> step = reader.next()) steps.push_back(*step);
  return steps;
}

ScriptSteps::ScriptSteps(std::vector<ScriptInput> steps) : steps_(std::move(steps)) {}

std::optional<ScriptInput> ScriptSteps::next() {
  if (next_ == steps_.size()) return std::nullopt;
  return steps_[next_++];
}

KeyScriptReader::KeyScriptReader(std::istream& in) : in_(in), parser_(std::make_unique<KeyScriptParser>()) {}

KeyScriptReader::~KeyScriptReader() = default;

std::optional<ScriptInput> KeyScriptReader::next() {
  while (taken_ == ready_.size()) {
    ready_.clear();
    taken_ = 0;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    if (ended_) return std::nullopt;
    read_some();
  }
  return ready_[taken_++];
}

void KeyScriptReader::read_some() {
  // What the stream holds already, or else one character, which waits
  // for the next arrival: a pipe's keys play as they come.
  char chunk[4096];
  std::streamsize n = in_.rdbuf() ? in_.rdbuf()->in_avail() : -1;
  if (n > 0) {
    in_.read(chunk, std::min<std::streamsize>(n, sizeof chunk));
    n = in_.gcount();
  } else {
    const int c = in_.get();
    n = c == std::istream::traits_type::eof() ? 0 : 1;
    chunk[0] = static_cast<char>(c);
  }
  // The steps before a bad token still play; the error comes after them.
  try {
    if (n > 0) {
      parser_->feed(std::string_view(chunk, static_cast<size_t>(n)), ready_);
    } else {
      ended_ = true;
      parser_->finish(ready_);
    }
  } catch (const KeyScriptError&) {
    ended_ = true;
    error_ = std::current_exception();
  }
}

}  // namespace vitrine::headless
