#pragma once

#include "vitrine/machine/machine.hpp"

namespace vitrine {

// The machine that the toolkit routines and console services work on.
// Throws std::logic_error when no machine is installed.
Machine& current_pc();
bool has_current_pc();

// Installs a machine as the current PC for the scope's lifetime; the
// previous one (if any) comes back when the scope ends. Scopes nest and must
// end in reverse order of their making.
class PcScope {
 public:
  explicit PcScope(Machine& pc);
  ~PcScope();
  PcScope(const PcScope&) = delete;
  PcScope& operator=(const PcScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace vitrine
