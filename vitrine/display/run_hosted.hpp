#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "vitrine/display/hosted_pc.hpp"

namespace vitrine {

// Makes a platform's host for one run; may throw HostUnavailable.
using OpenHost = std::function<std::unique_ptr<PlatformHost>()>;

// Runs `program` on a HostedPC of `profile` over the host `open` makes and
// returns the exit status for main: 0 when it returned; 2, with one line
// on stderr, when there is no host to run it on; 1 when it (or the host's
// setting up) threw, the error told through PlatformHost::ended once the
// PC is closed. `name` starts the messages.
int run_hosted(std::string_view name, const std::function<void()>& program, const DisplayProfile& profile,
               const OpenHost& open);

}  // namespace vitrine
