// The key-script parser on any text, whole and as a stream: the same
// steps, or KeyScriptError, from both.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "vitrine/headless/key_script.hpp"

namespace {

using vitrine::headless::KeyScriptError;
using vitrine::headless::parse_key_script;

// The steps' count, or -1 - the error's position.
int64_t outcome(const std::function<std::vector<vitrine::headless::ScriptInput>()>& parse) {
  try {
    return static_cast<int64_t>(parse().size());
  } catch (const KeyScriptError& e) {
    return -1 - e.position();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const int64_t whole = outcome([&] { return parse_key_script(script); });
  std::istringstream in{std::string(script)};
  const int64_t streamed = outcome([&] { return parse_key_script(in); });
  if (whole != streamed) std::abort();
  return 0;
}
