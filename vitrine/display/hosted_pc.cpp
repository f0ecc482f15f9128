/*
 * Ties a machine to a platform's host: construction installs a mouse if there are buttons and then
 * announces the PC, and close, called at the latest by the destructor, hands over the last frame.
 */
#include "vitrine/display/hosted_pc.hpp"

#include <cstdio>
#include <utility>

namespace vitrine {

void PlatformHost::ended(std::string_view name, int status, const std::string& error) {
  if (status != 0) std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
}

HostedPC::HostedPC(const DisplayProfile& profile, PlatformHost& host)
    : host_(host), machine_(profile), pacing_(machine_, host.input(), host.output()), scope_(machine_) {
  if (const int buttons = host.input().mouse_buttons(); buttons > 0) machine_.mouse().install(buttons);
  host_.attached(machine_);
}

HostedPC::~HostedPC() { close(); }

void HostedPC::close() {
  // Set before detaching, so the destructor does not detach again.
  if (std::exchange(closed_, true)) return;
  host_.detached(machine_, Frame::of(machine_, machine_.frame()));
}

}  // namespace vitrine
