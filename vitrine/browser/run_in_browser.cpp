#include "vitrine/browser/run_in_browser.hpp"

#include <array>
#include <exception>
#include <string>

#include "vitrine/browser/browser_pc.hpp"
#include "vitrine/browser/internal/page_calls.hpp"

namespace vitrine {

int run_in_browser(std::string_view name, const std::function<void()>& program) {
  std::array<char, 16> adapter{};
  vitrine_page_adapter(adapter.data(), static_cast<int>(adapter.size()));
  const DisplayProfile profile = profile_named(adapter.data()).value_or(kVga);
  std::string failure;
  try {
    BrowserPC pc(profile);
    program();
  } catch (const std::exception& e) {
    failure = std::string(name) + ": " + e.what();
  }
  vitrine_page_ended(failure.empty() ? 0 : 1, failure.c_str());
  return failure.empty() ? 0 : 1;
}

}  // namespace vitrine
