/*
 * Runs a program with a BrowserPC on the page and reports how it ended; unknown adapter or
 * phosphor names fall back to VGA and green.
 */
#include "vitrine/browser/run_in_browser.hpp"

#include <array>
#include <exception>
#include <string>

#include "vitrine/browser/browser_pc.hpp"
#include "vitrine/browser/internal/page_calls.hpp"

namespace vitrine {

int run_in_browser(std::string_view name, const std::function<void()>& program) {
  std::array<char, 16> adapter{};
  std::array<char, 16> phosphor{};
  vitrine_page_adapter(adapter.data(), static_cast<int>(adapter.size()));
  vitrine_page_phosphor(phosphor.data(), static_cast<int>(phosphor.size()));
  const AdapterChoice choice(profile_named(adapter.data()).value_or(kVga),
                             phosphor_named(phosphor.data()).value_or(Phosphor::kGreen));
  std::string failure;
  try {
    // Lives only inside the try block, so its destructor has drawn the last screen before the page
    // hears of the end, whether the program returned or threw.
    BrowserPC pc(choice);
    program();
  } catch (const std::exception& e) {
    failure = std::string(name) + ": " + e.what();
  }
  vitrine_page_ended(failure.empty() ? 0 : 1, failure.c_str());
  return failure.empty() ? 0 : 1;
}

}  // namespace vitrine
