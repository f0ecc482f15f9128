#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "vitrine/display/input_source.hpp"
#include "vitrine/display/output_port.hpp"
#include "vitrine/display/paced_host.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine {

// There is nowhere to show the PC: no terminal, a terminal of a type
// that cannot show a screen, no console.
class HostUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a platform writes to be a host: its two seams, and what it does
// when a PC comes and goes. Neither seam knows the toolkit.
class PlatformHost {
 public:
  virtual ~PlatformHost() = default;

  virtual InputSource& input() = 0;
  virtual OutputPort& output() = 0;
  // A PC now runs on it (powered on, installed as the current PC).
  virtual void attached(Machine& pc) { (void)pc; }
  // The PC is done with it: `last` is the frame it ended on, and its
  // keyboard buffer holds the keys the program did not read. After this
  // no more frames come and no more input is asked for.
  virtual void detached(Machine& pc, const Frame& last) { (void)pc, (void)last; }
  // The run of the program `name` is over and the PC gone: `status` is
  // main's, `error` what the program threw (status 1). The default writes
  // "name: error" on stderr when it threw.
  virtual void ended(std::string_view name, int status, const std::string& error);
};

// The emulated PC on a platform's host, installed as the current PC for
// its lifetime: the machine, powered on as the headless one (page 0 blank
// in attribute 7, cursor at the top left, border 0), paced against the
// input's clock, its frames presented on the output, the keys and the
// pointer's events from the input, a mouse driver of the input's buttons.
// `host` outlives it.
class HostedPC {
 public:
  HostedPC(const DisplayProfile& profile, PlatformHost& host);
  ~HostedPC();
  HostedPC(const HostedPC&) = delete;
  HostedPC& operator=(const HostedPC&) = delete;

  Machine& machine() { return machine_; }
  const Machine& machine() const { return machine_; }

  // Done with the host now (PlatformHost::detached), leaving the last
  // frame on it. The machine runs on at the adapter's pace, unseen, and no
  // more keys come. Later calls do nothing.
  void close();

 private:
  PlatformHost& host_;
  Machine machine_;
  PacedHost pacing_;
  PcScope scope_;
  bool closed_ = false;
};

}  // namespace vitrine
