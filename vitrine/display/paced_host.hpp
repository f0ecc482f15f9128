#pragma once

#include <optional>

#include "vitrine/display/input_source.hpp"
#include "vitrine/display/output_port.hpp"
#include "vitrine/machine/machine.hpp"

namespace vitrine {

// Keeps a machine's clock in step with the input's wall clock and shows its
// frames on an output port, sleeping whenever nothing can change.
//
// The machine runs ahead of the wall clock by at most one frame (two while
// it answers a key, see below): at a frame's end the host sleeps until the
// wall clock reaches that frame's time, then presents it; a host that has
// fallen more than a frame behind (a slow terminal, a stopped process, a
// hidden browser tab) moves the machine on to the wall clock, and the
// frames in between are skipped. A sleep that wakes late by less than a
// frame (a browser's timers) does not move the machine's clock. Frames
// that show nothing new are not waited for one by one: a DELAY, or a
// program polling an empty keyboard, sleeps in one wait until the next
// frame the port wants (a blink phase while a cell blinks), the DELAY's
// end or a key, and the clock then moves on as if every frame had passed.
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
// The machine's time 0 is the wall clock when the host is made. `pc`,
// `input` and `output` outlive it.
class PacedHost : public Host {
 public:
  PacedHost(Machine& pc, InputSource& input, OutputPort& output);
  ~PacedHost() override;
  PacedHost(const PacedHost&) = delete;
  PacedHost& operator=(const PacedHost&) = delete;

  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override;
  int64_t next_frame_wanted(const Machine& pc, int64_t frame) override;
  void keyboard_idle(Machine& pc) override;
  void delay_started(Machine& pc, double seconds) override;

  // The wall clock in the machine's time.
  Nanos wall() { return input_.clock() - origin_; }

  // Where the pacing stands between two calls of the machine.
  enum class State {
    kPaced,         // each frame shown when the wall clock reaches it
    kAnswering,     // a key woke the program; no frame has ended since
    kAnswerOwed,    // a frame ended unshown inside the answer: shown when the program next waits
    kAnswerPaced,   // the answer ran on past a second frame end, paced as any drawing
    kRunningAhead,  // the first poll after an answer let its frame pass at once; its end is not waited for
    kAhead,         // that frame has ended: what the program draws next waits for the wall clock
  };
  State state() const { return state_; }

 private:
  // Sleeps until the machine time `t`, queueing keys typed meanwhile and
  // presenting `frame` again whenever the port asks.
  void sleep_until(Nanos t, int64_t frame);
  // One wait of the input until machine time `t` (kNever: no end).
  bool wait_until(Nanos t);
  // The program waits again: what it drew is shown, after the wall clock
  // where it ran ahead, and the pacing is kPaced.
  void settle(Machine& pc);
  // Tells the input when the program has turned its mouse driver on or off.
  void follow_mouse();
  // Tells the input when the program starts or stops waiting for a key.
  void set_key_wait(bool waiting, Nanos at);
  // The time the machine goes on from after the frame that ended at `at`.
  Nanos go_on_from(Nanos at);

  Machine& pc_;
  InputSource& input_;
  OutputPort& output_;
  const FramesWanted wanted_;
  Nanos origin_;
  State state_ = State::kPaced;
  Nanos ahead_until_ = -1;                  // in kRunningAhead: the frame end not to wait for
  bool polling_ = false;                    // inside keyboard_idle
  bool key_wait_ = false;                   // as the input was last told
  bool mouse_on_ = false;                   // as the input was last told
  std::optional<uint64_t> blinks_seen_at_;  // the page's writes when last looked at
  bool blinks_ = false;                     // whether a cell of it blinked then
};

}  // namespace vitrine
