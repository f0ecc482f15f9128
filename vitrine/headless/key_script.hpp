#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/screen/keyboard.hpp"

namespace vitrine::headless {

// A token of a key script that names no key. Its message quotes the token
// printable and cut short (see quoted_input()) and names its position.
class KeyScriptError : public std::runtime_error {
 public:
  // `token` is the whole token, or only its start when `cut`.
  KeyScriptError(std::string token, int64_t position, bool cut = false);
  // The token, or its first kTokenKept bytes when it is longer.
  const std::string& token() const { return token_; }
  int64_t position() const { return position_; }  // 1-based, counting tokens

  static constexpr size_t kTokenKept = 256;

 private:
  std::string token_;
  int64_t position_;
};

// One key press for a token: "up", "f1", "enter", "scan:N", "code:N", or a
// single character standing for itself. Nothing for any other token, nor
// for one longer than "backspace".
std::optional<Key> key_for_token(std::string_view token);

// The key presses of a script of whitespace-separated tokens, in order.
// Throws KeyScriptError at the first token that names no key; a token
// longer than any key name at its (KeyScriptError::kTokenKept + 1)th byte,
// so that an endless token ends the reading.
std::vector<Key> parse_key_script(std::string_view script);
// The same, read from `in` as it is parsed, so that only the keys are held
// however long the script. Stops at the end of `in` or when reading it
// fails (then in.bad() is true).
std::vector<Key> parse_key_script(std::istream& in);

}  // namespace vitrine::headless
