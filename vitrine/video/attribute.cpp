/*
 * Packs two colour numbers into one text attribute.
 */
#include "vitrine/video/attribute.hpp"

namespace vitrine {

void CALCATTR(int16_t fore, int16_t back, int16_t& result) {
  // Fore 20 on back 9 gives 16 + 128 + 4 = 148.
  result = static_cast<int16_t>((back & 7) * 16 + (fore & 16) * 8 + (fore & 15));
}

}  // namespace vitrine
