#pragma once

#include <functional>
#include <string_view>

#include "vitrine/terminal/terminal_choice.hpp"

namespace vitrine {

// Runs `program` on a TerminalHost (see run_hosted) and returns the exit status for main: 0
// when it returned; 2, with one line on stderr, when there is no terminal
// to run it in; 1, with the error on stderr once the terminal is restored,
// when it threw. `name` starts the messages. The PC has the adapter chosen.
int run_in_terminal(std::string_view name, const std::function<void()>& program, const TerminalChoice& adapter = {});

}  // namespace vitrine
