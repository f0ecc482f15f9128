/*
 * Asks the page once for its adapter and phosphor, then runs the program with that single choice,
 * so the profile given to run_hosted and the host's look agree.
 */
#include "vitrine/browser/run_in_browser.hpp"

#include <array>
#include <memory>

#include "vitrine/browser/browser_host.hpp"
#include "vitrine/browser/internal/page_calls.hpp"
#include "vitrine/display/run_hosted.hpp"

namespace vitrine {

AdapterChoice page_adapter_choice() {
  std::array<char, 16> adapter{};
  std::array<char, 16> phosphor{};
  vitrine_page_adapter(adapter.data(), static_cast<int>(adapter.size()));
  vitrine_page_phosphor(phosphor.data(), static_cast<int>(phosphor.size()));
  // Each lookup falls back on its own: an unmatched phosphor gives green and leaves the adapter as
  // named.
  return AdapterChoice(profile_named(adapter.data()).value_or(kVga),
                       phosphor_named(phosphor.data()).value_or(Phosphor::kGreen));
}

int run_in_browser(std::string_view name, const std::function<void()>& program) {
  const AdapterChoice choice = page_adapter_choice();
  return run_hosted(name, program, choice.profile, [&] { return std::make_unique<BrowserHost>(choice); });
}

}  // namespace vitrine
