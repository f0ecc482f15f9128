#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vitrine {

// A key press as the BIOS keeps it: the character code in the low byte and
// the scan code in the high byte. A character code of 0 marks an extended
// key (cursor and function keys), known by its scan code alone.
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;

  static constexpr Key ordinary(uint8_t code, uint8_t scan = 0) { return {code, scan}; }
  static constexpr Key extended(uint8_t scan) { return {0, scan}; }
  constexpr bool is_extended() const { return code == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

// The BIOS keyboard buffer: a ring of 16 words of which 15 can hold keys,
// as on the PC. A key that finds it full is dropped.
class KeyboardBuffer {
 public:
  static constexpr int kCapacity = 15;

  // False when the buffer was full and the key was dropped.
  bool push(Key key);
  std::optional<Key> pop();
  bool empty() const { return head_ == tail_; }
  int size() const { return (tail_ - head_ + kSlots) % kSlots; }

 private:
  static constexpr int kSlots = kCapacity + 1;
  std::array<Key, kSlots> slots_{};
  int head_ = 0;
  int tail_ = 0;
};

}  // namespace vitrine
