#pragma once

#include <string_view>

namespace vitrine::demo {

// The author's credits, shown by the opening and the closing. The places on
// the screen are fixed, so are the lengths.
inline constexpr std::string_view kCreditName = "  Tobin Paneworth";
inline constexpr std::string_view kCreditStreet = " 88 Bezelhook Lane";
inline constexpr std::string_view kCreditTown = "Pixelsford, ZZ 00000";
inline constexpr std::string_view kClosingCredit = "by:  Tobin Paneworth";

static_assert(kCreditName.size() == 17);
static_assert(kCreditStreet.size() == 18);
static_assert(kCreditTown.size() == 20);
static_assert(kClosingCredit.size() == 20);

}  // namespace vitrine::demo
