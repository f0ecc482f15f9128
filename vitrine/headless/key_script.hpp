#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/machine/keyboard.hpp"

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

// One step of a script: a key press, or the mouse's left button pressed or
// released on a cell. Three bytes, so that a long script stays small.
class ScriptInput {
 public:
  enum Kind : uint8_t { kKey, kPress, kRelease };

  constexpr ScriptInput(Key key) : kind_(kKey), a_(key.code), b_(key.scan) {}  // NOLINT: a key is a step
  // Row 1-25, column 1-80.
  static constexpr ScriptInput press(int row, int col) { return {kPress, row, col}; }
  static constexpr ScriptInput release(int row, int col) { return {kRelease, row, col}; }

  constexpr Kind kind() const { return kind_; }
  constexpr Key key() const { return {a_, b_}; }  // for kKey
  constexpr int row() const { return a_; }        // for kPress and kRelease
  constexpr int col() const { return b_; }
  friend constexpr bool operator==(ScriptInput, ScriptInput) = default;

 private:
  constexpr ScriptInput(Kind kind, int row, int col)
      : kind_(kind), a_(static_cast<uint8_t>(row)), b_(static_cast<uint8_t>(col)) {}

  Kind kind_;
  uint8_t a_, b_;
};

// One key press for a token: "up", "f1", "enter", "scan:N", "code:N", or a
// single character standing for itself. Nothing for any other token, nor
// for one longer than "backspace".
std::optional<Key> key_for_token(std::string_view token);

// The steps one token names: a key press, a press or a release of the left
// button, or both for "click:" (see parse_key_script).
struct TokenSteps {
  ScriptInput steps[2]{Key{}, Key{}};
  size_t count = 0;
};
// Nothing for a token that names no step.
std::optional<TokenSteps> steps_for_token(std::string_view token);

// The steps of a script of whitespace-separated tokens, in order: a key
// token is one key press; "press:ROW,COL" and "release:ROW,COL" are the
// left button's, at row 1-25 and column 1-80; "click:ROW,COL" is a press
// and a release there. Throws KeyScriptError at the first token that names
// neither; a token longer than any name at its
// (KeyScriptError::kTokenKept + 1)th byte, so that an endless token ends
// the reading. Touches nothing but its argument.
std::vector<ScriptInput> parse_key_script(std::string_view script);
// The same, read from `in` to its end or until reading it fails (then
// in.bad() is true).
std::vector<ScriptInput> parse_key_script(std::istream& in);

// Where a scripted PC's steps come from, one at a time as it asks.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // The next step, or nothing once the script is over. May throw
  // KeyScriptError for a token that names no step.
  virtual std::optional<ScriptInput> next() = 0;
};

// The steps of a script already parsed.
class ScriptSteps : public ScriptSource {
 public:
  explicit ScriptSteps(std::vector<ScriptInput> steps);
  std::optional<ScriptInput> next() override;

 private:
  std::vector<ScriptInput> steps_;
  size_t next_ = 0;
};

class KeyScriptParser;

// A script read from `in` only as its steps are asked for, so that a
// script from a pipe plays as it arrives and an endless one takes no more
// memory than its token being read (as parse_key_script judges tokens).
// Waits for `in` when it has no whole token yet; the script is over at the
// end of `in` or when reading it fails (then in.bad() is true). `in` must
// outlive the reader.
class KeyScriptReader : public ScriptSource {
 public:
  explicit KeyScriptReader(std::istream& in);
  ~KeyScriptReader() override;
  std::optional<ScriptInput> next() override;

 private:
  void read_some();

  std::istream& in_;
  std::unique_ptr<KeyScriptParser> parser_;
  std::vector<ScriptInput> ready_;  // the steps of the tokens read, not yet taken
  size_t taken_ = 0;
  bool ended_ = false;
  std::exception_ptr error_;  // a bad token, thrown once the steps before it are taken
};

}  // namespace vitrine::headless
