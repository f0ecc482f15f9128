#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

// The 25 rows of a page (character then attribute, as page 0 is held) as
// UTF-8 text: each row its 80 glyphs as the PC draws them (box drawing,
// shades, symbols; blanks for 0, 32 and 255, never a control code) and a
// newline. Attributes are left out.
std::string page_text(std::span<const uint8_t, kPageBytes> page);

// `length` cells of the page from `from` on, in page order (past column 80
// onto the next row), as UTF-8 in the same glyphs; cells past the page's
// end are left out.
std::string cells_text(std::span<const uint8_t, kPageBytes> page, PcCell from, int length);

}  // namespace vitrine
