/*
 * Keeps the installed machine in one shared pointer; each PcScope saves the pointer it replaces
 * and restores it, which makes scopes work as a stack.
 */
#include "vitrine/machine/current_pc.hpp"

#include <stdexcept>

namespace vitrine {
namespace {

Machine* installed = nullptr;

}  // namespace

Machine& current_pc() {
  if (!installed) throw std::logic_error("vitrine: no PC installed (make a VirtualPC or a terminal host first)");
  return *installed;
}

bool has_current_pc() { return installed != nullptr; }

PcScope::PcScope(Machine& pc) : previous_(installed) { installed = &pc; }

PcScope::~PcScope() { installed = previous_; }

}  // namespace vitrine
