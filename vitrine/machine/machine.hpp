#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/mouse.hpp"
#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/video_addresses.hpp"

namespace vitrine {

class Machine;

// A frame number or a time that never comes.
inline constexpr int64_t kNoFrame = INT64_MAX;
inline constexpr Nanos kNever = INT64_MAX;

// What drives an emulated PC: it receives the finished frames and decides
// what happens while the program waits for a key. The machine never knows
// whether the host is a terminal, a test or a recorder.
//
// Which frames a host is handed: as the clock moves on, the first frame to
// end after the picture (page 0, the border, the cursor) may have changed,
// every frame from next_frame_wanted() on, and the last frame to end in
// each wait, so that a host can keep its clock in step. The frames in
// between show what the last one handed showed; they are skipped without a
// call, so a wait of any length with nothing changing costs next to
// nothing. Frame numbers and times are those of every frame passing.
class Host {
 public:
  virtual ~Host() = default;

  // The display begins the vertical blank of frame `frame` at time `at`:
  // page 0 holds a finished picture. Returns the time to go on from, which
  // is `at`, or later when the host has fallen behind real time (the frames
  // in between are then skipped, as time would have passed on the PC).
  // The host may queue keys typed meanwhile; it must not move the clock.
  virtual Nanos frame_ended(Machine& pc, int64_t frame, Nanos at);

  // Asked after each frame handed (or shown, see Machine::picture_shown):
  // the first later frame the host must be handed even if nothing is
  // written meanwhile (the next blink phase, say), or kNoFrame. The default
  // wants every frame.
  virtual int64_t next_frame_wanted(const Machine& pc, int64_t frame);

  // KEYWAITING found the keyboard buffer empty. The host may queue keys and
  // may let time pass (Machine::advance_to). The default lets one frame pass.
  virtual void keyboard_idle(Machine& pc);

  // DELAY(seconds) has been called; no time has passed yet. The host may
  // show the picture (Machine::picture_shown); it must not move the clock.
  virtual void delay_started(Machine& pc, double seconds);
};

// Registers of a video BIOS call (INT 10h): AH selects the function.
struct Registers {
  uint8_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
};

// 0-based, as the BIOS keeps it.
struct BiosCursor {
  uint8_t row = 0;
  uint8_t col = 0;
  friend bool operator==(BiosCursor, BiosCursor) = default;
};

struct BiosState {
  uint8_t mode = kColourTextMode;
  uint8_t columns = kScreenCols;
  uint8_t active_page = 0;
  std::array<BiosCursor, 8> cursors{};  // one per display page
  // The cursor's first and last scan lines, as function 01h sets them and
  // 03h reads them: in CGA lines 0-7 on the colour adapters (whose BIOS
  // scales them to its cell, as the EGA's and VGA's do), in lines 0-13 on
  // the monochrome one. Bit 5 of the first hides the cursor.
  uint8_t cursor_start = 6;
  uint8_t cursor_end = 7;
};

// What the machine counts for tests and benchmarks.
struct Counters {
  uint64_t retrace_waits = 0;
  uint16_t last_status_port = 0;           // the port the last retrace wait polled
  uint64_t memory_reads = 0;               // bytes of video memory read
  uint64_t memory_writes = 0;              // bytes of video memory written
  std::array<uint64_t, 256> bios_calls{};  // INT 10h calls by function (AH)
  uint64_t interrupt_stretches = 0;        // disable ... enable pairs
  uint64_t longest_stretch = 0;            // the most retrace waits made inside one
  // Retrace waits made inside each of the last stretches, oldest first; kept
  // only as Machine::record_stretches asks, so it stays bounded.
  std::deque<uint64_t> stretch_waits;

  uint64_t total_bios_calls() const;
};

// The emulated IBM PC: video memory, video BIOS, display timing and status
// port, colour-select register, timer, keyboard buffer and the clock.
//
// Video memory is a 64 KiB window per adapter segment (colour and mono),
// addressed by 16-bit offsets, so no offset can leave it. Time moves only
// when the machine waits (a retrace wait, DELAY, an idle keyboard poll), and
// the frame ends it crosses are handed to the attached host as Host says.
class Machine {
 public:
  explicit Machine(const DisplayProfile& profile = kVga);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The host must outlive its attachment; nullptr detaches. A host newly
  // attached has been shown nothing: it is handed the next frame end.
  void attach(Host* host);

  const DisplayProfile& profile() const { return timing_.profile(); }
  const DisplayTiming& timing() const { return timing_; }

  // Video memory. Other segments read as 0xFF and ignore writes.
  uint8_t peek(uint16_t segment, uint16_t offset);
  void poke(uint16_t segment, uint16_t offset, uint8_t value);
  // Little-endian; the high byte's offset wraps within the segment.
  uint16_t peek_word(uint16_t segment, uint16_t offset);
  void poke_word(uint16_t segment, uint16_t offset, uint16_t value);
  // Uncounted reads for hosts and tests; other segments read as 0xFF.
  std::span<const uint8_t, kSegmentBytes> segment_bytes(uint16_t segment) const;
  // The displayed page: offsets 0-3999 of the profile's segment.
  std::span<const uint8_t, kPageBytes> page0() const;
  // Writes to page 0 so far: what was found in the page holds while this
  // stays the same.
  uint64_t page_writes() const { return page_writes_; }

  // Video BIOS, INT 10h: functions 01h, 02h, 03h, 08h, 06h, 07h and 0Fh; any other
  // function is counted and does nothing.
  void int10(Registers& r);
  // The BIOS state; tests may set another mode or column count.
  BiosState bios;
  // The cursor of the active page, where the console services write.
  BiosCursor cursor() const { return bios.cursors[bios.active_page & 7]; }
  // Offset of a 0-based cell of a display page, as the BIOS lays pages out.
  uint16_t bios_offset(int page, int row, int col) const {
    return static_cast<uint16_t>((page & 7) * 4096 + (row * bios.columns + col) * 2);
  }

  // I/O ports: the display status port and the colour-select register
  // (write-only: it reads as 0xFF).
  uint8_t in(uint16_t port) const;
  void out(uint16_t port, uint8_t value);
  // The last value written to the colour-select register, 0 if none.
  uint8_t border() const { return border_; }

  // Maskable interrupts (CLI / STI); the stretches between are counted.
  void disable_interrupts();
  void enable_interrupts();
  bool interrupts_enabled() const { return interrupts_enabled_; }
  // Keeps the retrace waits of the last `count` stretches in
  // Counters::stretch_waits; 0, the default, keeps none and costs nothing.
  void record_stretches(size_t count);

  // Reads the status port until bit 0 is 0, then until it is 1: moves the
  // clock to the next rising edge of bit 0. The port polled is counted; a
  // port with no display behind it is timed as the display's own rather
  // than hanging.
  void wait_retrace(uint16_t status_port);

  // The clock. advance_to moves it forward (never back), handing the frame
  // ends on the way to the host as Host describes.
  Nanos now() const { return now_; }
  void advance_to(Nanos t);
  // The frame being drawn (or in its vertical blank) now.
  int64_t frame() const { return timing_.frame_at(now_); }
  // BIOS time-of-day tick count (INT 1Ah function 00h).
  int64_t ticks() const { return ticks_at(now_); }

  // Keyboard.
  KeyboardBuffer& keyboard() { return keyboard_; }
  const KeyboardBuffer& keyboard() const { return keyboard_; }
  // True when a key waits; when none does, the host is asked first.
  bool key_waiting();

  // The mouse driver: absent until a host installs it. Its pointer, while
  // shown, is part of the picture hosts are handed, never of video memory.
  MouseDriver& mouse() { return mouse_; }
  const MouseDriver& mouse() const { return mouse_; }

  // DELAY's wait: tells the host, then lets `ticks` tick changes pass.
  void delay(double seconds, int64_t ticks);

  // The console colour of SETCOLOR, kept with the run-time state.
  uint8_t console_color = 7;

  Counters& counters() { return counters_; }
  const Counters& counters() const { return counters_; }

  // The video segment and status port for the mode the BIOS reports.
  uint16_t mode_segment() const { return bios.mode == kMonoMode ? kMonoSegment : kColourSegment; }

  // Whether page 0, the border, the cursor or the shown pointer may differ from the picture
  // the host was last handed or shown.
  bool picture_changed() const;
  // The host has just shown the picture as it stands, as frame frame(),
  // without waiting for the frame's end (to answer a key at once).
  void picture_shown();
  // When the clock, moving on with nothing written, next hands the host a
  // frame it does not already have: the end of this frame when the picture
  // changed, else that of the next frame the host wants; kNever if none.
  Nanos next_frame_due() const;

 private:
  std::vector<uint8_t>* memory_of(uint16_t segment);
  const std::vector<uint8_t>* memory_of(uint16_t segment) const;
  void scroll(const Registers& r, bool up);
  void hand_frame();
  void mark_shown(int64_t frame);
  Nanos vblank_or_never(int64_t frame) const;

  DisplayTiming timing_;
  Host* host_ = nullptr;
  std::vector<uint8_t> colour_memory_;
  std::vector<uint8_t> mono_memory_;
  uint8_t border_ = 0;
  bool interrupts_enabled_ = true;
  uint64_t waits_at_disable_ = 0;
  size_t stretches_kept_ = 0;
  Nanos now_ = 0;
  Nanos next_vblank_;
  KeyboardBuffer keyboard_;
  MouseDriver mouse_;
  Counters counters_;
  // What the host was last handed: writes into page 0 are counted.
  uint64_t page_writes_ = 0;
  struct Shown {
    uint64_t page_writes = 0;
    uint8_t border = 0;
    BiosCursor cursor{};
    uint16_t cursor_lines = 0;  // start << 8 | end
    std::optional<PointerCell> pointer;
  };
  uint16_t cursor_lines() const { return static_cast<uint16_t>(bios.cursor_start << 8 | bios.cursor_end); }
  std::optional<Shown> shown_;
  int64_t wanted_ = 0;
};

}  // namespace vitrine
