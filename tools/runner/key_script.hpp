#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/screen/keyboard.hpp"

namespace vitrine::headless {

// A token of a key script that names no key.
class KeyScriptError : public std::runtime_error {
 public:
  KeyScriptError(std::string token, int position);
  const std::string& token() const { return token_; }
  int position() const { return position_; }  // 1-based, counting tokens

 private:
  std::string token_;
  int position_;
};

// One key press for a token: "up", "f1", "enter", "scan:N", "code:N", or a
// single character standing for itself. Nothing for any other token.
std::optional<Key> key_for_token(std::string_view token);

// The key presses of a script of whitespace-separated tokens, in order.
// Throws KeyScriptError at the first token that names no key.
std::vector<Key> parse_key_script(std::string_view script);

}  // namespace vitrine::headless
