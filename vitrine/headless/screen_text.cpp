/*
 * Turns a page, given as bytes or taken from a PC's page 0, into text through page_text().
 */
#include "vitrine/headless/screen_text.hpp"

#include "vitrine/display/page_text.hpp"

namespace vitrine::headless {

std::string screen_text(std::span<const uint8_t, kPageBytes> page) { return page_text(page); }

std::string screen_text(const VirtualPC& pc) { return page_text(pc.machine().page0()); }

}  // namespace vitrine::headless
