/*
 * Ties a machine to the page for as long as the object lives. Frames reach show() through the
 * port, and the page is called only when the canvas finds a visible change. The constructor takes
 * the place of the PC that was on the page; the destructor draws the last screen, takes a snapshot
 * and puts the earlier PC back. Host follows the program's key waits and tells the page when they
 * start and end.
 */
#include "vitrine/browser/browser_pc.hpp"

#include <algorithm>

#include "vitrine/browser/internal/baked_fonts.hpp"
#include "vitrine/browser/internal/page_calls.hpp"
#include "vitrine/browser/internal/page_snapshot.hpp"

namespace vitrine {
namespace {

BrowserPC* on_page = nullptr;

}  // namespace

BrowserPC::BrowserPC(const AdapterChoice& adapter)
    : geometry_(adapter.look().geometry()),
      canvas_(adapter.look(), baked_console_fonts(adapter.look().geometry().cell_lines)),
      port_([this](const Frame& frame) { show(frame); }),
      machine_(adapter.profile),
      host_(machine_, port_),
      scope_(machine_),
      previous_(on_page) {
  on_page = this;
  machine_.mouse().install(kMouseButtons);
  show(Frame::of(machine_, machine_.frame()));
}

PointerCell BrowserPC::cell_at(int x, int y) const {
  const int row = std::clamp((y - geometry_.margin) / geometry_.cell_height(), 0, kScreenRows - 1);
  // With a margin of 16 and cells 8 wide, x = 0 gives -16 / 8 = -2, which the clamp turns into
  // column 0.
  const int col = std::clamp((x - geometry_.margin) / geometry_.cell_width, 0, kScreenCols - 1);
  return {static_cast<uint8_t>(row), static_cast<uint8_t>(col)};
}

BrowserPC::~BrowserPC() {
  // What the program left stays on the page, as the next frame shows it.
  shown_ = machine_.frame();
  if (canvas_.draw(FrameLook::last_of(Frame::of(machine_, shown_)))) draw_on_page();
  take_page_snapshot(this);  // the page can still read how it was left
  on_page = previous_;
  if (host_.waiting) vitrine_page_waiting(0);
}

BrowserPC* BrowserPC::current() { return on_page; }

void BrowserPC::show(const Frame& frame) {
  shown_ = frame.number;
  if (canvas_.draw(frame)) draw_on_page();
}

void BrowserPC::draw_on_page() {
  const PixelRect part = canvas_.changed();
  vitrine_page_draw(canvas_.rgba().data(), canvas_.width(), canvas_.height(), part.x, part.y, part.width, part.height);
}

void BrowserPC::Host::set_waiting(bool now_waiting, Nanos at) {
  // Repeated polls during one wait return here, so waiting_since stays the time the wait began.
  if (waiting == now_waiting) return;
  waiting = now_waiting;
  if (waiting) waiting_since = at;
  vitrine_page_waiting(waiting ? 1 : 0);
}

// A frame that ends while the program works, not polling, ends any wait.
Nanos BrowserPC::Host::frame_ended(Machine& pc, int64_t frame, Nanos at) {
  if (!idle) set_waiting(false, at);
  return PacedHost::frame_ended(pc, frame, at);
}

int64_t BrowserPC::Host::next_frame_wanted(const Machine& pc, int64_t frame) {
  const int64_t blink = PacedHost::next_frame_wanted(pc, frame);
  const BiosCursor cursor = pc.cursor();
  // A cursor off the screen draws nothing, so its phases need no frame.
  if (cursor.row >= kScreenRows || cursor.col >= kScreenCols) return blink;
  return std::min(blink, next_cursor_phase(frame));
}

void BrowserPC::Host::keyboard_idle(Machine& pc) {
  set_waiting(true, pc.now());
  // Tells frame_ended that frames ending inside the base call belong to the wait and must not end
  // it.
  idle = true;
  PacedHost::keyboard_idle(pc);
  idle = false;
  if (!pc.keyboard().empty()) set_waiting(false, pc.now());
}

}  // namespace vitrine
