#pragma once

// The tour every check of the whole program plays: demo/full_tour.keys,
// which the benchmarks and the README pictures play too. It visits each
// demo, every selection screen, the MakeMenu demo left by Esc and by "Exit",
// Miscellaneous Utilities and Exit, so the program ends by itself.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vitrine::test {

inline std::string full_tour() {
  std::ifstream file(VITRINE_FULL_TOUR_KEYS);
  if (!file) throw std::runtime_error("cannot read " VITRINE_FULL_TOUR_KEYS);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace vitrine::test
