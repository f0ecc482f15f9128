#pragma once

#include <optional>

#include "vitrine/display/port.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine {

// Keeps a machine's clock in step with the wall clock and shows its frames
// on a display port, sleeping whenever nothing can change.
//
// The machine runs ahead of the wall clock by at most one frame (two while
// it answers a key, see below): at a frame's end the host sleeps until the wall clock reaches that frame's
// time, then presents it; a host that has fallen more than a frame behind
// (a slow terminal, a stopped process, a hidden browser tab) moves the
// machine on to the wall clock, and the frames in between are skipped. A
// sleep that wakes late by less than a frame (a browser's timers) does not
// move the machine's clock. Frames that show nothing new are not
// waited for one by one: a DELAY, or a program polling an empty keyboard,
// sleeps in one wait until the next blink phase (while a cell blinks), the
// DELAY's end or a key, and the clock then moves on as if every frame had
// passed.
//
// A key typed while the program polls wakes the host at once, and the
// program's answer is presented as soon as it waits again (for a key or a
// DELAY), in one piece, rather than at the frame's end: the first frame end
// inside the answer is neither waited for nor shown, even when its time
// has passed. An answer that runs on beyond the next frame end is paced as
// any drawing. A program that drew before it polls sees one frame pass
// per poll, as on the PC; at the first poll after an answer that frame
// passes without a sleep (the machine ahead by less than a frame), so that
// a menu is woken once per key, and what it draws next is shown when the
// wall clock reaches it.
//
// The machine's time 0 is the wall clock when the host is made.
class PacedHost : public Host {
 public:
  PacedHost(Machine& pc, DisplayPort& port);
  ~PacedHost() override;
  PacedHost(const PacedHost&) = delete;
  PacedHost& operator=(const PacedHost&) = delete;

  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override;
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void keyboard_idle(Machine& pc) override;
  void delay_started(Machine& pc, double seconds) override;

  // The wall clock in the machine's time.
  Nanos wall() { return port_.clock() - origin_; }

 private:
  // Sleeps until the machine time `t`, queueing keys typed meanwhile and
  // presenting `frame` again whenever the port asks.
  void sleep_until(Nanos t, int64_t frame);
  // One wait of the port until machine time `t` (kNever: no end).
  bool wait_until(Nanos t);
  // Presents the picture as it stands when the host has not shown it.
  void show_now(Machine& pc);
  // After running ahead, waits for the wall clock before showing more.
  void catch_up(Machine& pc);
  // Tells the port when the program has turned its mouse driver on or off.
  void follow_mouse();

  Machine& pc_;
  DisplayPort& port_;
  Nanos origin_;
  bool answering_ = false;                  // a key woke the program; its answer is not shown yet
  bool owed_ = false;                       // a frame end went by unshown while it answered
  bool answered_ = false;                   // the program's last wait ended with a key
  bool ran_ahead_ = false;                  // the machine went a frame on without the wall clock
  Nanos ahead_until_ = -1;                  // the frame end it ran ahead to, not waited for
  bool mouse_on_ = false;                   // as the port was last told
  std::optional<uint64_t> blinks_seen_at_;  // the page's writes when last looked at
  bool blinks_ = false;                     // whether a cell of it blinked then
};

}  // namespace vitrine
