/*
 * Connects a running PC to the page. Each frame is drawn into an RGBA canvas, and the page is
 * called only when the picture changed, with the rectangle to refresh. A file-wide pointer lets
 * the page's own calls find the host; attached saves the earlier one and detached puts it back, so
 * the two must pair up in nested order.
 */
#include "vitrine/browser/browser_host.hpp"

#include <algorithm>

#include "vitrine/browser/internal/baked_fonts.hpp"
#include "vitrine/browser/internal/page_calls.hpp"
#include "vitrine/browser/internal/page_snapshot.hpp"

namespace vitrine {
namespace {

BrowserHost* on_page = nullptr;

}  // namespace

BrowserHost::BrowserHost(const AdapterChoice& adapter, std::string_view)
    : geometry_(adapter.look().geometry()),
      canvas_(adapter.look(), baked_console_fonts(adapter.look().geometry().cell_lines)) {}

void BrowserHost::attached(Machine& pc) {
  machine_ = &pc;
  previous_ = std::exchange(on_page, this);
  present(Frame::of(pc, pc.frame()));
}

void BrowserHost::detached(Machine& pc, const Frame& last) {
  // What the program left stays on the page, as the next frame shows it.
  shown_ = pc.frame();
  if (canvas_.draw(FrameLook::last_of(last))) draw_on_page();
  // Must come before machine_ is cleared: without a machine the snapshot only zeroes its running
  // and waiting numbers and keeps an older screen.
  take_page_snapshot(this);  // the page can still read how it was left
  on_page = previous_;
  machine_ = nullptr;
  if (input_.waiting()) input_.key_wait(false, pc.now());
}

void BrowserHost::ended(std::string_view name, int status, const std::string& error) {
  const std::string message = status == 0 ? std::string() : std::string(name) + ": " + error;
  vitrine_page_ended(status, message.c_str());
}

PointerCell BrowserHost::cell_at(int x, int y) const {
  // With a margin of 8 and cells 16 high, y = 40 gives (40 - 8) / 16 = row 2.
  const int row = std::clamp((y - geometry_.margin) / geometry_.cell_height(), 0, kScreenRows - 1);
  const int col = std::clamp((x - geometry_.margin) / geometry_.cell_width, 0, kScreenCols - 1);
  return {static_cast<uint8_t>(row), static_cast<uint8_t>(col)};
}

BrowserHost* BrowserHost::current() { return on_page; }

void BrowserHost::present(const Frame& frame) {
  shown_ = frame.number;
  if (canvas_.draw(frame)) draw_on_page();
}

void BrowserHost::draw_on_page() {
  const PixelRect part = canvas_.changed();
  vitrine_page_draw(canvas_.rgba().data(), canvas_.width(), canvas_.height(), part.x, part.y, part.width, part.height);
}

}  // namespace vitrine
