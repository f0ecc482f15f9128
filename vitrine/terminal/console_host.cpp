// The Windows console as a host: frames out as VT sequences, keys in
// through the terminal host's tokenizer.
#include "vitrine/terminal/console_host.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/ansi/sgr.hpp"
#include "vitrine/display/renderer.hpp"
#include "vitrine/terminal/internal/console_keys.hpp"
#include "vitrine/terminal/internal/console_session.hpp"
#include "vitrine/terminal/internal/input_tokenizer.hpp"
#include "vitrine/terminal/internal/key_map.hpp"
#include "vitrine/terminal/internal/terminal_painter.hpp"

namespace vitrine {
namespace {

// The alternate screen, the cursor hidden; and back.
constexpr std::string_view kTakeScreen = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view kGiveBackScreen = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

std::string csi(int n, char final) { return "\x1b[" + std::to_string(n) + final; }

// ECMA-48's colours 0-15, then the 256-colour palette's.
std::string colour(int base, int bright_base, int c) {
  if (c < 8) return csi(base + c, 'm');
  if (c < 16) return csi(bright_base + c - 8, 'm');
  return ansi::Sgr().indexed(base == 30 ? 38 : 48, c).str();
}

// What the Windows console takes with VT processing on: known, so no
// terminfo. It wraps at the last column only when the next character
// comes, as xterm does, so the bottom-right cell can be written.
TerminalCodes console_codes() {
  TerminalCodes codes;
  codes.clear = "\x1b[H\x1b[2J";
  codes.reset = "\x1b[0m";
  codes.bold = "\x1b[1m";
  codes.reverse = "\x1b[7m";
  codes.underline = "\x1b[4m";
  codes.hide_cursor = "\x1b[?25l";
  codes.show_cursor = "\x1b[?25h";
  codes.cursor_shape = "\x1b[3 q";
  codes.cursor_shape_reset = "\x1b[0 q";
  codes.colour_reset = "\x1b[39;49m";
  codes.move = [](int y, int x) { return "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H"; };
  codes.foreground = [](int c) { return colour(30, 90, c); };
  codes.background = [](int c) { return colour(40, 100, c); };
  return codes;
}

Nanos steady_now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct ConsoleHost::Impl {
  ConsoleSession session;
  Look look;
  Renderer renderer;
  std::optional<TerminalPainter> painter;
  InputTokenizer tokens{console_key_sequences(), true};
  std::optional<Frame> last;
  bool open = true;
  bool resize_pending = false;
  // Where the user chose the graphics, what was drawn, said at the end
  // however the program ends.
  std::string parting_line;

  Impl(const TerminalChoice& adapter, std::string_view name) : look(adapter.look()), renderer(GlyphSet::kUnicode, look) {
    if (adapter.graphics || std::getenv("VITRINE_GRAPHICS")) {
      parting_line = std::string(name) + ": graphics: off: the Windows console host draws cells only\n";
    }
    // Direct colour, unless VITRINE_COLOR says otherwise.
    const char* forced = std::getenv("VITRINE_COLOR");
    const ansi::ColourDepth depth =
        ansi::choose_depth({.forced = forced ? forced : "", .colorterm = "truecolor", .colours = 256, .rgb = true});
    painter.emplace(console_codes(), depth, [this](std::string_view bytes) { session.write(bytes); }, look);
    session.set_reset_bytes(kGiveBackScreen);
    session.write(kTakeScreen);
    fit();
  }

  // The renderer and painter at the window's size, drawing it whole anew.
  void fit() {
    const ConsoleSize size = session.size();
    renderer.resize(size.rows, size.cols);
    painter->set_size(size.rows, size.cols);
    painter->forget();
  }

  // Ctrl-C or Ctrl-Break came: the console given back, the last frame left
  // on it, and the process ended as those keys end it.
  void service_ending() {
    if (session.ending() < 0) return;
    close(last ? &*last : nullptr);
    std::fputs(parting_line.c_str(), stderr);
    std::fflush(nullptr);
    ConsoleSession::die_of_ctrl();
  }

  // A token is ready now, and the keyboard has room for its key.
  bool key_ready(const KeyboardBuffer& keys) const {
    return tokens.holding() && keys.size() < KeyboardBuffer::kCapacity && !tokens.waiting_until();
  }

  void close(const Frame* final) {
    if (!open) return;
    open = false;
    painter->give_back();
    session.write(kGiveBackScreen);
    // Back on the normal screen: leaving the alternate one again would put
    // the cursor back where the program started.
    session.set_reset_bytes({});
    if (final) {
      fit();
      painter->forget();
      painter->scroll_away();
      leave_frame_in_cells(renderer, *painter, *final, session.size().rows);
    }
    session.restore();
  }
};

ConsoleHost::ConsoleHost(const TerminalChoice& adapter, std::string_view name)
    : impl_(std::make_unique<Impl>(adapter, name)) {}

ConsoleHost::~ConsoleHost() { close(nullptr); }

void ConsoleHost::detached(Machine&, const Frame& last) { close(&last); }

void ConsoleHost::ended(std::string_view name, int status, const std::string& error) {
  PlatformHost::ended(name, status, error);
  std::fputs(impl_->parting_line.c_str(), stderr);
}

Nanos ConsoleHost::clock() { return steady_now(); }

bool ConsoleHost::wait_until(Nanos deadline, const KeyboardBuffer& keys) {
  Impl& h = *impl_;
  if (!h.open) {
    // Unseen: the machine goes on at its pace, and no key comes.
    const Nanos left = deadline - steady_now();
    if (left > 0 && deadline != kNever) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    return false;
  }
  for (;;) {
    h.service_ending();
    if (h.resize_pending || h.key_ready(keys)) return true;
    // A sequence's start is given up at its time: a lone Esc is the key.
    const std::optional<Nanos> given_up = h.tokens.waiting_until();
    const Nanos until = given_up ? std::min(deadline, *given_up) : deadline;
    if (steady_now() >= until) return given_up && until < deadline;
    if (h.session.wait_until(until)) {
      h.tokens.feed(h.session.take_input(), steady_now());
      h.resize_pending |= h.session.take_resize();
    }
  }
}

void ConsoleHost::read_input(KeyboardBuffer& keys) {
  Impl& h = *impl_;
  if (!h.open) return;
  h.service_ending();
  h.tokens.feed(h.session.take_input(), steady_now());
  while (keys.size() < KeyboardBuffer::kCapacity) {
    const std::optional<InputToken> token = h.tokens.next(steady_now());
    if (!token) break;
    if (token->kind != InputToken::Kind::kKey) continue;
    if (const std::optional<Key> key = pc_key(token->key)) keys.push(*key);
  }
}

void ConsoleHost::present(const Frame& frame) {
  Impl& h = *impl_;
  if (!h.open) return;
  h.service_ending();
  if (std::exchange(h.resize_pending, false)) h.fit();
  h.renderer.render(frame, *h.painter);
  h.last = frame;
}

void ConsoleHost::close(const Frame* last) { impl_->close(last); }

}  // namespace vitrine
