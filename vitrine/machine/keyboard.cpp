/*
 * A ring of keys: push() writes at tail_, pop() reads at head_, and equal indices mean empty.
 */
#include "vitrine/machine/keyboard.hpp"

namespace vitrine {

bool KeyboardBuffer::push(Key key) {
  const int next = (tail_ + 1) % kSlots;
  // Filling the last slot would make tail_ equal head_, and a full ring would look empty.
  if (next == head_) return false;
  slots_[tail_] = key;
  tail_ = next;
  return true;
}

std::optional<Key> KeyboardBuffer::pop() {
  if (empty()) return std::nullopt;
  const Key key = slots_[head_];
  head_ = (head_ + 1) % kSlots;
  return key;
}

}  // namespace vitrine
