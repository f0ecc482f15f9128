#pragma once

#include <functional>
#include <string_view>

#include "vitrine/display/adapter_choice.hpp"

namespace vitrine {

// Runs `program` on a BrowserHost (see run_hosted) of the adapter (and phosphor) the page asks for, tells
// the page when it ends, and returns the exit status for main: 0 when it
// returned, 1 when it threw (the page shows the error). The last screen
// stays on the page. `name` starts the messages.
int run_in_browser(std::string_view name, const std::function<void()>& program);

// The adapter (and phosphor) the page's address asks for; the VGA (green)
// where it names none.
AdapterChoice page_adapter_choice();

}  // namespace vitrine
