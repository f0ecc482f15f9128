// The functions the page calls: its reading of the PC and of key names.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "vitrine/browser/browser_host.hpp"
#include "vitrine/browser/internal/page_snapshot.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/headless/screen_text.hpp"

namespace vitrine {

const PageSnapshot& take_page_snapshot(const BrowserHost* pc) {
  static PageSnapshot last;
  if (!pc || !pc->machine()) {
    last.numbers[PageSnapshot::kRunning] = 0;
    last.numbers[PageSnapshot::kWaiting] = 0;
    return last;
  }
  const Machine& m = *pc->machine();
  auto& n = last.numbers;
  n[PageSnapshot::kRunning] = 1;
  n[PageSnapshot::kTimeMs] = static_cast<double>(m.now()) / 1e6;
  n[PageSnapshot::kBorder] = m.border();
  n[PageSnapshot::kCursorRow] = m.cursor().row + 1;
  n[PageSnapshot::kCursorCol] = m.cursor().col + 1;
  n[PageSnapshot::kWaiting] = pc->waiting() ? 1 : 0;
  n[PageSnapshot::kWaitingSinceMs] = static_cast<double>(pc->waiting_since()) / 1e6;
  n[PageSnapshot::kFrameShown] = static_cast<double>(pc->frame_shown());
  const auto page = m.page0();
  std::copy(page.begin(), page.end(), last.page.begin());
  return last;
}

}  // namespace vitrine

extern "C" {

// The PC as it is now, or as it was left (PageSnapshot's layout).
EMSCRIPTEN_KEEPALIVE const void* vitrine_snapshot() {
  return &vitrine::take_page_snapshot(vitrine::BrowserHost::current());
}

// Where the page writes a token for vitrine_key, and its size with the
// terminator (the page cannot allocate while the program sleeps).
EMSCRIPTEN_KEEPALIVE char* vitrine_token_buffer() {
  static char token[64];
  return token;
}
EMSCRIPTEN_KEEPALIVE int vitrine_token_buffer_size() { return 64; }

// The key a key-script token names, as code | scan << 8, or -1.
EMSCRIPTEN_KEEPALIVE int vitrine_key(const char* token) {
  const std::optional<vitrine::Key> key = vitrine::headless::key_for_token(token);
  return key ? key->code | key->scan << 8 : -1;
}

// The steps a key-script token names, written to vitrine_script_step_buffer:
// a key as code | scan << 8, a press of the left button as 1 << 16 | row
// << 8 | column and a release as 2 << 16 | ... (0-based cells, as the page's
// own taps). Returns how many (1, or 2 for a click), or -1 for none.
EMSCRIPTEN_KEEPALIVE int* vitrine_script_step_buffer() {
  static int steps[2];
  return steps;
}
EMSCRIPTEN_KEEPALIVE int vitrine_script_steps(const char* token) {
  const std::optional<vitrine::headless::TokenSteps> steps = vitrine::headless::steps_for_token(token);
  if (!steps) return -1;
  int* out = vitrine_script_step_buffer();
  for (size_t i = 0; i < steps->count; ++i) {
    const vitrine::headless::ScriptInput s = steps->steps[i];
    const int cell = (s.row() - 1) << 8 | (s.col() - 1);
    out[i] = s.kind() == vitrine::headless::ScriptInput::kKey ? s.key().code | s.key().scan << 8
             : s.kind() == vitrine::headless::ScriptInput::kPress ? 1 << 16 | cell
                                                                  : 2 << 16 | cell;
  }
  return static_cast<int>(steps->count);
}

// The cell under a point of the canvas' picture, in its pixels, as row <<
// 8 | column (0-based), or -1 when no program runs.
EMSCRIPTEN_KEEPALIVE int vitrine_cell_at(int x, int y) {
  const vitrine::BrowserHost* pc = vitrine::BrowserHost::current();
  if (!pc) return -1;
  const vitrine::PointerCell c = pc->cell_at(x, y);
  return c.row << 8 | c.col;
}

// Forgets the keys typed and not yet read, as the page skips ahead.
EMSCRIPTEN_KEEPALIVE void vitrine_drop_keys() {
  if (vitrine::BrowserHost* pc = vitrine::BrowserHost::current()) {
    while (pc->machine() && pc->machine()->keyboard().pop()) {
    }
  }
}

// The screen's text as of the last snapshot, 25 lines of UTF-8.
EMSCRIPTEN_KEEPALIVE const char* vitrine_screen_text() {
  static std::string text;
  const vitrine::PageSnapshot& s = vitrine::take_page_snapshot(vitrine::BrowserHost::current());
  text = vitrine::headless::screen_text(s.page);
  return text.c_str();
}
}
