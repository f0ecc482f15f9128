/*
 * Opens a host, runs the program on a PC over it and turns a std::exception from either into an
 * exit status.
 */
#include "vitrine/display/run_hosted.hpp"

#include <cstdio>
#include <exception>
#include <string>

namespace vitrine {

int run_hosted(std::string_view name, const std::function<void()>& program, const DisplayProfile& profile,
               const OpenHost& open) {
  const std::string prefix = std::string(name) + ": ";
  std::unique_ptr<PlatformHost> host;
  try {
    host = open();
  } catch (const HostUnavailable& e) {
    std::fprintf(stderr, "%s%s\n", prefix.c_str(), e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s%s\n", prefix.c_str(), e.what());
    return 1;
  }
  std::string failure;
  int status = 0;
  try {
    // Inside the try, so that pc is destroyed before ended() is called, even when the program
    // throws, and before the host it runs on.
    HostedPC pc(profile, *host);
    program();
  } catch (const std::exception& e) {
    failure = e.what();
    status = 1;
  }
  host->ended(name, status, failure);
  return status;
}

}  // namespace vitrine
