#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "vitrine/machine/text_screen.hpp"

namespace vitrine {

// The mouse driver's buttons, numbered as the driver numbers them.
inline constexpr int kLeftButton = 0;
inline constexpr int kRightButton = 1;
inline constexpr int kMiddleButton = 2;
inline constexpr int kMouseButtons = 3;

// A text cell, 0-based, as the driver reports it.
using PointerCell = PageCell;

// What the driver counted of one button since the program last asked: the
// presses (or releases), 0 to kMostCounted, and the cell of the last of them.
struct ButtonCount {
  static constexpr uint16_t kMostCounted = 32767;  // the driver's counts are signed words

  uint16_t count = 0;
  PointerCell at{};
  friend bool operator==(ButtonCount, ButtonCount) = default;
};

// The PC's mouse driver in text mode. A host installs it when it has a
// pointer to offer and puts the pointer's events in; a program asks it for
// the pointer's cell, its buttons and their press and release counts.
//
// Nothing of it touches video memory: while the program has the pointer
// shown, hosts draw it over the picture as the text-mode driver did, the
// cell's attribute inverted (pointer_attr).
class MouseDriver {
 public:
  // Host side. A driver not installed answers the program as absent and
  // ignores events, as it ignores a button the mouse has not. Cells beyond
  // the screen are held to its edge.
  void install(int buttons = 2);
  bool installed() const { return buttons_ > 0; }
  void move_to(int row, int col);
  // Both move the pointer; only a change of the button's state counts (a
  // press while it is down, or a release while it is up, counts nothing).
  void press(int button, int row, int col);
  void release(int button, int row, int col);
  // Events put in so far: a host that waits for input sees it change.
  uint64_t events() const { return events_; }

  // Program side. reset: the driver on, pointer hidden and centred, counts
  // cleared; the number of buttons, or 0 when no driver is installed.
  int reset();
  // The pointer shows while shows outnumber hides, as with the driver's
  // counter: it starts one hide down after reset and never goes above 0.
  void show();
  void hide();
  // The driver off: no pointer, no events counted, until the next reset.
  void turn_off();
  // Bit n set while button n is down.
  uint8_t buttons_down() const { return down_; }
  PointerCell position() const { return at_; }
  // Since the last call for that button; the count starts again at 0.
  ButtonCount presses(int button);
  ButtonCount releases(int button);

  // For hosts: the program has the driver on (report the pointer's events),
  // and where the pointer is drawn, if anywhere: while the program has it
  // shown, from the host's first event after the reset on (until then the
  // user's own pointer or finger has not come to the screen, and a cell
  // inverted at its centre would only look like a fault).
  bool on() const { return installed() && on_; }
  std::optional<PointerCell> shown_at() const;

 private:
  bool valid(int button) const { return button >= 0 && button < buttons_; }
  void at(int row, int col);
  void count(ButtonCount& c) const;

  int buttons_ = 0;
  uint64_t events_ = 0;
  bool on_ = false;
  bool placed_ = false;  // by the host, since the reset
  int hide_level_ = -1;  // shown at 0
  uint8_t down_ = 0;
  PointerCell at_{12, 40};
  std::array<ButtonCount, kMouseButtons> presses_{};
  std::array<ButtonCount, kMouseButtons> releases_{};
};

// The attribute a shown pointer gives its cell: fore and back colours
// inverted, brightness and blink kept, as the driver's default text pointer.
constexpr uint8_t pointer_attr(uint8_t attr) { return static_cast<uint8_t>(attr ^ 0x77); }

}  // namespace vitrine
