#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

// Thrown by KEYWAITING on a VirtualPC when the program has waited a minute
// of emulated time for a key that nobody queued.
class KeyboardStarved : public std::runtime_error {
 public:
  KeyboardStarved() : std::runtime_error("vitrine: the program waits for a key and none is queued") {}
};

// Where the cursor is, 1-based.
using Cursor = PcCell;

// The headless PC: a machine on virtual time (waiting costs no real time),
// installed as the current PC for its lifetime. Tests and tools read its
// memory, queue keys and read its counters.
//
// It powers on in the profile's mode with page 0 all blanks in attribute 7,
// the cursor at row 1, column 1, console colour 7, border 0 and no keys.
class VirtualPC : public Host {
 public:
  explicit VirtualPC(const DisplayProfile& profile = kVga);
  ~VirtualPC() override;

  Machine& machine() { return machine_; }
  const Machine& machine() const { return machine_; }

  // Bytes of page 0 of the displayed segment, or of any segment.
  uint8_t byte(uint16_t offset) const;
  uint8_t byte(uint16_t segment, uint16_t offset) const;
  // Character and attribute of page 0 at 1-based (row, col), 80 columns.
  uint8_t char_at(int row, int col) const;
  uint8_t attr_at(int row, int col) const;
  // The 80 characters of a row of page 0.
  std::string row_text(int row) const;
  // `length` characters of a row from `col`.
  std::string text_at(int row, int col, int length) const;

  uint8_t border() const { return machine_.border(); }
  Cursor cursor() const;
  uint8_t console_color() const { return machine_.console_color; }
  Nanos now() const { return machine_.now(); }

  // Straight into the 15-key buffer; false when it was full and the key
  // was dropped.
  bool press(Key key) { return machine_.keyboard().push(key); }
  // Queued keys are released one at a time, each when the program polls
  // an empty keyboard, as if typed just then.
  void queue(Key key) { queued_.push_back(key); }
  void queue_text(std::string_view text);

  Counters& counters() { return machine_.counters(); }
  void reset_counters() { machine_.counters() = Counters{}; }
  // Counters::stretch_waits keeps the last `count` stretches from now on
  // (none until asked: a long run must not grow a record nobody reads).
  void record_stretches(size_t count = kStretchesKept) { machine_.record_stretches(count); }
  static constexpr size_t kStretchesKept = 1000;

  // KEYWAITING with nothing queued lets a frame pass, and gives up with
  // KeyboardStarved after this many frames in a row.
  int64_t idle_frame_limit = 3600;

 protected:
  // The headless PC shows nothing: it is handed only the frames after a
  // change and the last of each wait.
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void keyboard_idle(Machine& pc) override;

 private:
  Machine machine_;
  PcScope scope_;
  std::deque<Key> queued_;
  int64_t idle_frames_ = 0;
};

}  // namespace vitrine
