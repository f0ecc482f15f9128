#pragma once

// A small, strict JSON reader, so that the tests check the recording's
// syntax themselves rather than trusting the writer's.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vitrine::recording_test {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

struct JsonValue {
  std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> v;

  bool is_number() const { return std::holds_alternative<double>(v); }
  bool is_string() const { return std::holds_alternative<std::string>(v); }
  bool is_array() const { return std::holds_alternative<JsonArray>(v); }
  bool is_object() const { return std::holds_alternative<JsonObject>(v); }
  double number() const { return std::get<double>(v); }
  const std::string& string() const { return std::get<std::string>(v); }
  const JsonArray& array() const { return std::get<JsonArray>(v); }
  // The member of an object, or nullptr.
  const JsonValue* member(std::string_view name) const;
};

// One JSON text, whitespace around it allowed; strings come back as UTF-8.
// Throws std::runtime_error saying where it is malformed.
JsonValue parse_json(std::string_view text);

}  // namespace vitrine::recording_test
