#pragma once

// The Windows console as a host (Windows only): the terminal host's
// counterpart where there is no terminfo and no curses.

#include <memory>
#include <string>
#include <string_view>

#include "vitrine/display/hosted_pc.hpp"
#include "vitrine/display/input_source.hpp"
#include "vitrine/display/output_port.hpp"
#include "vitrine/terminal/terminal_choice.hpp"

namespace vitrine {

// The console of standard input and output (Windows 10 and later, or
// wine) as a host (see HostedPC): VT output in direct colour on the
// alternate screen, keys read as VT input or as virtual keys through the
// terminal host's own tokenizer, one sleep on the console's input and a
// waitable timer while nothing changes, resize. Its mode, code pages and
// cursor are given back however the program ends (Esc, Ctrl-C,
// Ctrl-Break, the window closed, an exception), the last frame left on
// the normal screen. Ctrl-C and Ctrl-Break end the program at its next
// frame as Windows ends a program by them (STATUS_CONTROL_C_EXIT). It
// draws cells only: --graphics is answered "off". It has no mouse. Throws
// HostUnavailable where standard input or output is no console; only one
// can exist at a time.
class ConsoleHost final : public PlatformHost, public InputSource, public OutputPort {
 public:
  // `name` (the program's) starts what is said on stderr.
  explicit ConsoleHost(const TerminalChoice& adapter = {}, std::string_view name = {});
  ~ConsoleHost() override;

  InputSource& input() override { return *this; }
  OutputPort& output() override { return *this; }
  void detached(Machine& pc, const Frame& last) override;
  void ended(std::string_view name, int status, const std::string& error) override;

  Nanos clock() override;
  bool wait_until(Nanos deadline, const KeyboardBuffer& keys) override;
  void read_input(KeyboardBuffer& keys) override;
  void present(const Frame& frame) override;

  // Gives the console back, leaving `last` (when given) on it. Later calls
  // do nothing; nor do the calls above.
  void close(const Frame* last);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vitrine
