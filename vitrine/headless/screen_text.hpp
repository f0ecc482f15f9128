#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::headless {

// The 25 rows of a page (character then attribute, as page 0 is held) as
// UTF-8 text: each row its 80 glyphs as the PC draws them (box drawing,
// shades, symbols; blanks for 0, 32 and 255, never a control code) and a
// newline. Attributes are left out.
std::string screen_text(std::span<const uint8_t, kPageBytes> page);

// Page 0 of the PC as it stands.
std::string screen_text(const VirtualPC& pc);

}  // namespace vitrine::headless
