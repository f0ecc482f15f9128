#include "bench/full_tour.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "vitrine/headless/key_script.hpp"

namespace vitrine::bench {

std::vector<headless::ScriptInput> full_tour_keys() {
  // The measuring script plays the same file, so both share one tour.
  std::ifstream file(VITRINE_FULL_TOUR_KEYS);
  if (!file) throw std::runtime_error("cannot read " VITRINE_FULL_TOUR_KEYS);
  std::ostringstream text;
  text << file.rdbuf();
  return headless::parse_key_script(text.str());
}

}  // namespace vitrine::bench
