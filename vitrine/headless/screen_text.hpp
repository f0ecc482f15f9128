#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::headless {

// The 25 rows of a page as UTF-8 text, a newline after each: page_text
// (vitrine/display/page_text.hpp).
std::string screen_text(std::span<const uint8_t, kPageBytes> page);

// Page 0 of the PC as it stands.
std::string screen_text(const VirtualPC& pc);

}  // namespace vitrine::headless
