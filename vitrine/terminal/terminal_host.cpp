#include "vitrine/terminal/terminal_host.hpp"

namespace vitrine {

TerminalPC::TerminalPC(const TerminalChoice& adapter)
    : terminal_(adapter.look(), adapter.graphics),
      machine_(adapter.profile),
      host_(machine_, terminal_),
      scope_(machine_) {
  // A terminal can offer a mouse; it reports it only once the program asks.
  machine_.mouse().install(kMouseButtons);
}

TerminalPC::~TerminalPC() { close(); }

void TerminalPC::close() {
  const Frame last = Frame::of(machine_, machine_.frame());
  terminal_.close(&last);
}

}  // namespace vitrine
