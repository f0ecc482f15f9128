#pragma once

// A real terminal emulator on a virtual X display (Xvfb) running a program
// under test: screenshots of the display, keys typed through XTEST.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vitrine/display/palette.hpp"

namespace vitrine::test {

// What the display shows, three bytes a pixel.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
  }
};

// The programs these tests need that are missing here, by name; empty
// when all are installed. With `wayland`, the compositor too.
std::string missing_x_programs(const std::vector<std::string>& terminal, bool wayland = false);

class XTerminal {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  // Starts a display of kWidth x kHeight and on it `terminal` (its command
  // line, the program's to follow) running `program` in a shell that, once
  // it has ended, writes its status and `stty -a` to files and waits.
  // `environment`: NAME=value pairs for the terminal. With `wayland`, a
  // Wayland terminal: a compositor (weston, fullscreen kiosk, drawing into
  // an X window of the display's size) runs on the display first and the
  // terminal in it; unavailable() says why, when it did not come up.
  XTerminal(const std::vector<std::string>& terminal, const std::vector<std::string>& program,
            const std::vector<std::string>& environment = {}, bool wayland = false);
  ~XTerminal();
  XTerminal(const XTerminal&) = delete;
  XTerminal& operator=(const XTerminal&) = delete;

  Screenshot screenshot() const;
  // An X key name (xdotool's: "Down", "Escape"), typed into the terminal.
  void key(const std::string& name) const;
  // The pointer moved to the display's pixel (x, y), then, unless empty,
  // an xdotool mouse command ("mousedown 1", "mouseup 1").
  void pointer(int x, int y, const std::string& then = "") const;
  // The program's exit status once it has ended.
  std::optional<int> status() const;
  std::string stty_after() const;
  std::string stderr_text() const;
  // Why the terminal could not be started here, or "".
  const std::string& unavailable() const { return unavailable_; }

 private:
  // Starts the compositor; false, with unavailable_ set, when it does not come up.
  bool start_compositor();

  std::string dir_;
  std::string display_;
  int xvfb_ = 0;
  int compositor_ = 0;
  int terminal_ = 0;
  std::string unavailable_;
};

}  // namespace vitrine::test
