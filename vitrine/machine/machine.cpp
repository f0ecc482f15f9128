/*
 * Models the PC's memory, BIOS video calls, ports and clock, and shows its frames to an attached
 * host. Retrace waits and delays move the clock through advance_to(), which stops at the vertical
 * blanks worth showing and has hand_frame() call the host. After each one mark_shown() records
 * what was on screen and which frame the host wants next; picture_changed() compares the present
 * state with that record, so that unchanged frames can be passed over.
 */
#include "vitrine/machine/machine.hpp"

#include <algorithm>

namespace vitrine {

// Returning `at` unchanged tells hand_frame() that no time was skipped.
Nanos Host::frame_ended(Machine&, int64_t, Nanos at) { return at; }

int64_t Host::next_frame_wanted(const Machine&, int64_t frame) { return frame + 1; }

// Each empty poll costs one frame period, so a program looping on key_waiting() still sees time
// pass.
void Host::keyboard_idle(Machine& pc) { pc.advance_to(pc.now() + pc.timing().frame_period()); }

void Host::delay_started(Machine&, double) {}

uint64_t Counters::total_bios_calls() const {
  uint64_t n = 0;
  for (uint64_t c : bios_calls) n += c;
  return n;
}

namespace {

// Power-on contents: blanks in light grey on black.
std::vector<uint8_t> blank_segment() {
  std::vector<uint8_t> m(kSegmentBytes);
  for (size_t i = 0; i < m.size(); i += 2) {
    m[i] = ' ';
    m[i + 1] = 0x07;
  }
  return m;
}

}  // namespace

Machine::Machine(const DisplayProfile& profile)
    : timing_(profile),
      colour_memory_(blank_segment()),
      mono_memory_(blank_segment()),
      next_vblank_(timing_.next_vblank_start(0)) {
  bios.mode = profile.mode;
  if (profile.mode == kMonoMode) {
    bios.cursor_start = 11;  // the monochrome BIOS's underline
    bios.cursor_end = 12;
  }
}

// Forgetting the shown picture makes the next frame count as changed, so the new host gets it
// whatever the old one had seen.
void Machine::attach(Host* host) {
  host_ = host;
  shown_.reset();
  wanted_ = 0;
}

std::vector<uint8_t>* Machine::memory_of(uint16_t segment) {
  if (segment == kColourSegment) return &colour_memory_;
  if (segment == kMonoSegment) return &mono_memory_;
  return nullptr;
}

const std::vector<uint8_t>* Machine::memory_of(uint16_t segment) const {
  if (segment == kColourSegment) return &colour_memory_;
  if (segment == kMonoSegment) return &mono_memory_;
  return nullptr;
}

uint8_t Machine::peek(uint16_t segment, uint16_t offset) {
  ++counters_.memory_reads;
  const std::vector<uint8_t>* m = memory_of(segment);
  return m ? (*m)[offset] : 0xFF;
}

void Machine::poke(uint16_t segment, uint16_t offset, uint8_t value) {
  ++counters_.memory_writes;
  // Counts writes rather than differences: storing the same byte again still marks the picture as
  // changed.
  if (segment == profile().segment && offset < kPageBytes) ++page_writes_;
  if (std::vector<uint8_t>* m = memory_of(segment)) (*m)[offset] = value;
}

uint16_t Machine::peek_word(uint16_t segment, uint16_t offset) {
  const uint8_t lo = peek(segment, offset);
  // The cast wraps the second byte's offset within the segment: a word at 0xFFFF takes its high
  // byte from offset 0.
  return static_cast<uint16_t>(lo | peek(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

void Machine::poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
  poke(segment, offset, static_cast<uint8_t>(value));
  poke(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

std::span<const uint8_t, kSegmentBytes> Machine::segment_bytes(uint16_t segment) const {
  static const std::vector<uint8_t> unmapped(kSegmentBytes, 0xFF);
  const std::vector<uint8_t>* m = memory_of(segment);
  return std::span<const uint8_t, kSegmentBytes>((m ? *m : unmapped).data(), kSegmentBytes);
}

std::span<const uint8_t, kPageBytes> Machine::page0() const {
  return segment_bytes(profile().segment).first<kPageBytes>();
}

void Machine::int10(Registers& r) {
  ++counters_.bios_calls[r.ah];
  switch (r.ah) {
    case 0x01:
      bios.cursor_start = r.ch;
      bios.cursor_end = r.cl;
      break;
    case 0x02:
      bios.cursors[r.bh & 7] = {r.dh, r.dl};
      break;
    case 0x03: {
      const BiosCursor c = bios.cursors[r.bh & 7];
      r.dh = c.row;
      r.dl = c.col;
      r.ch = bios.cursor_start;
      r.cl = bios.cursor_end;
      break;
    }
    case 0x06:
    case 0x07:
      scroll(r, r.ah == 0x06);
      break;
    case 0x08: {
      const BiosCursor c = bios.cursors[r.bh & 7];
      const uint16_t offset = bios_offset(r.bh, c.row, c.col);
      r.al = peek(mode_segment(), offset);
      r.ah = peek(mode_segment(), static_cast<uint16_t>(offset + 1));
      break;
    }
    case 0x0F:
      r.al = bios.mode;
      r.ah = bios.columns;
      r.bh = bios.active_page;
      break;
    default:
      break;
  }
}

// Scroll a window of the active page; corners beyond the screen are drawn in
// to its edge, so the BIOS never writes off the page.
void Machine::scroll(const Registers& r, bool up) {
  const int top = r.ch;
  const int left = r.cl;
  const int bottom = std::min<int>(r.dh, kScreenRows - 1);
  const int right = std::min<int>(r.dl, bios.columns - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // A count of 0, or one as large as the window, blanks the whole window.
  const int lines = (r.al == 0 || r.al >= height) ? height : r.al;
  const uint16_t seg = mode_segment();
  auto offset = [&](int row, int col) { return bios_offset(bios.active_page, row, col); };
  // Rows are filled starting at the edge the text moves towards, so each source row is read before
  // it is overwritten. Scrolling rows 0-24 up by 1 copies row 1 to row 0 first and blanks row 24
  // last.
  for (int i = 0; i < height; ++i) {
    const int row = up ? top + i : bottom - i;
    const int from = up ? row + lines : row - lines;
    const bool blank = up ? from > bottom : from < top;
    for (int col = left; col <= right; ++col) {
      const uint16_t word = blank ? static_cast<uint16_t>(' ' | r.bh << 8) : peek_word(seg, offset(from, col));
      poke_word(seg, offset(row, col), word);
    }
  }
}

uint8_t Machine::in(uint16_t port) const {
  if (port == profile().status_port) return timing_.status_bit0(now_) ? 0xF1 : 0xF0;
  return 0xFF;
}

void Machine::out(uint16_t port, uint8_t value) {
  if (port == kColourSelectPort) border_ = value;
}

void Machine::disable_interrupts() {
  // A repeated disable must not restart the stretch, or the waits already counted in it would be
  // lost.
  if (!interrupts_enabled_) return;
  interrupts_enabled_ = false;
  waits_at_disable_ = counters_.retrace_waits;
}

void Machine::enable_interrupts() {
  if (interrupts_enabled_) return;
  interrupts_enabled_ = true;
  ++counters_.interrupt_stretches;
  // A stretch is measured in retrace waits, not in time: 40 waits at the disable and 43 now make
  // 3.
  const uint64_t waits = counters_.retrace_waits - waits_at_disable_;
  counters_.longest_stretch = std::max(counters_.longest_stretch, waits);
  // Needed before the loop below, which with a limit of 0 would pop from an empty deque.
  if (stretches_kept_ == 0) return;
  std::deque<uint64_t>& kept = counters_.stretch_waits;
  while (kept.size() >= stretches_kept_) kept.pop_front();
  kept.push_back(waits);
}

void Machine::record_stretches(size_t count) {
  stretches_kept_ = count;
  std::deque<uint64_t>& kept = counters_.stretch_waits;
  // Erases from the front, so the newest stretches are the ones kept.
  if (kept.size() > count) kept.erase(kept.begin(), kept.end() - static_cast<ptrdiff_t>(count));
}

void Machine::wait_retrace(uint16_t status_port) {
  ++counters_.retrace_waits;
  counters_.last_status_port = status_port;
  // A host that skips time may carry the clock past the edge: then the wait
  // ends at the first edge after that.
  for (;;) {
    const Nanos edge = timing_.next_retrace_start(now_);
    advance_to(edge);
    if (now_ == edge) return;
  }
}

void Machine::advance_to(Nanos t) {
  if (host_ == nullptr) {
    // Kept ahead of the clock even without a host, so that one attached later is not handed frames
    // long past.
    if (next_vblank_ <= t) next_vblank_ = timing_.next_vblank_start(t);
    now_ = std::max(now_, t);
    return;
  }
  if (next_vblank_ <= t) {
    // The last frame to end by t: handed, whatever it shows.
    const int64_t last_frame = timing_.frame_at(timing_.next_vblank_start(t)) - 1;
    const Nanos last = timing_.vblank_start(last_frame);
    while (next_vblank_ <= t) {
      // A blank is skipped only if all three hold. Say frames 10 to 20 are due, nothing changes
      // and frame 15 is wanted: the clock jumps to 15 and hands it. If the host then wants frame
      // 30, it jumps on to 20 and hands that as the last.
      if (!picture_changed() && timing_.frame_at(next_vblank_) < wanted_ && next_vblank_ < last) {
        // Nothing new to show before the frame wanted next, or the last.
        next_vblank_ = wanted_ <= last_frame ? std::max(next_vblank_, timing_.vblank_start(wanted_)) : last;
        continue;
      }
      hand_frame();
    }
  }
  // The host may have carried the clock past `t` while taking a frame; it must not be turned back.
  now_ = std::max(now_, t);
}

void Machine::hand_frame() {
  // Set before the call, so that the host sees the clock at the very start of the blank.
  now_ = next_vblank_;
  const int64_t frame = timing_.frame_at(now_);
  const Nanos resume = host_->frame_ended(*this, frame, now_);
  // Recorded after the call, so anything the host changed during it counts as already shown.
  mark_shown(frame);
  if (resume > now_) {
    // Fallen behind: the frames up to the one that ends at `resume` are skipped.
    now_ = resume;
    // next_vblank_start() looks strictly after its argument; starting a nanosecond earlier keeps a
    // blank that falls exactly on `resume`.
    next_vblank_ = timing_.next_vblank_start(now_ - 1);
  } else {
    next_vblank_ = timing_.next_vblank_start(now_);
  }
}

void Machine::mark_shown(int64_t frame) {
  shown_ = Shown{page_writes_, border_, cursor(), cursor_lines(), mouse_.shown_at()};
  wanted_ = host_ ? host_->next_frame_wanted(*this, frame) : kNoFrame;
}

bool Machine::picture_changed() const {
  // With no record yet, as after attach(), the picture counts as changed.
  return !shown_ || shown_->page_writes != page_writes_ || shown_->border != border_ || shown_->cursor != cursor() ||
         shown_->cursor_lines != cursor_lines() || shown_->pointer != mouse_.shown_at();
}

void Machine::picture_shown() { mark_shown(frame()); }

Nanos Machine::vblank_or_never(int64_t frame) const {
  // Tested first because vblank_start() multiplies the frame number, which would overflow for a
  // very large one.
  return frame >= timing_.frame_at(kNever) ? kNever : timing_.vblank_start(frame);
}

Nanos Machine::next_frame_due() const {
  if (picture_changed()) return next_vblank_;
  // With an unchanged picture the wanted frame decides, but never earlier than the next blank.
  return std::max(next_vblank_, vblank_or_never(wanted_));
}

bool Machine::key_waiting() {
  static Host no_host;  // with no host attached, a frame passes
  // The host may push a key during this call, so the buffer is tested again afterwards.
  if (keyboard_.empty()) (host_ ? *host_ : no_host).keyboard_idle(*this);
  return !keyboard_.empty();
}

void Machine::delay(double seconds, int64_t ticks) {
  // The host hears of every delay, even one of no ticks, and before the clock moves.
  if (host_) host_->delay_started(*this, seconds);
  if (ticks <= 0) return;
  // Counts tick changes from the tick under way, so the first may come almost at once: 9 ticks
  // asked for during tick 100 end when tick 109 begins.
  advance_to(tick_time(ticks_at(now_) + ticks));
}

}  // namespace vitrine
