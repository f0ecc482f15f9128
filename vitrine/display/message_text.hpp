#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vitrine {

// `text` safe to print in a one-line message on a terminal: every control
// byte (C0, DEL, and C1 code points), every byte that is not part of valid
// UTF-8, and a NUL, as \xNN; all else as it is.
std::string printable(std::string_view text);

// Input quoted in a message: printable, between single quotes, and cut
// after `limit` characters with "..." after the closing quote. `cut` says
// the text given is already only the start of the input.
inline constexpr size_t kQuoteLimit = 40;
std::string quoted_input(std::string_view text, size_t limit = kQuoteLimit, bool cut = false);

// File names quoted in messages are cut after this many characters.
inline constexpr size_t kPathLimit = 200;

}  // namespace vitrine
