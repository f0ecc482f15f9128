/*
 * Hands `program` to run_hosted with the adapter's profile and a factory that makes a TerminalHost
 * from the whole choice.
 */
#include "vitrine/terminal/run_in_terminal.hpp"

#include "vitrine/display/run_hosted.hpp"
#include "vitrine/terminal/terminal_host.hpp"

namespace vitrine {

int run_in_terminal(std::string_view name, const std::function<void()>& program, const TerminalChoice& adapter) {
  return run_hosted(name, program, adapter.profile, [&] { return std::make_unique<TerminalHost>(adapter, name); });
}

}  // namespace vitrine
