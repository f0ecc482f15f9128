// The page's reader of a keys= token (vitrine_key: a token of at most 63
// bytes, from the address) on any bytes: a key or nothing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vitrine/headless/key_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)vitrine::headless::key_for_token(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
