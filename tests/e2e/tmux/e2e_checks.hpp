#pragma once

// What the end-to-end tests check of a pane, whatever runs in it.

#include <chrono>
#include <regex>
#include <string>

#include "tmux_pane.hpp"

namespace vitrine::test {

inline constexpr std::chrono::seconds kStartTimeout{60};

inline bool shows(const TmuxPane& pane, const std::string& text) {
  return pane.capture(true).find(text) != std::string::npos;
}

// Whether `pane` shows `text` within `timeout`.
inline bool comes_to_show(const TmuxPane& pane, const std::string& text, std::chrono::seconds timeout = kStartTimeout) {
  return TmuxPane::wait_until([&] { return shows(pane, text); }, timeout);
}

// The terminal as the shell had it: normal screen, cursor shown, keypad
// and line discipline back in their usual modes. "" when so.
inline std::string terminal_not_restored(const TmuxPane& pane) {
  const std::string flags = pane.format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}");
  if (flags != "0 1 0 0") return "alternate screen, cursor, keypad cursor, keypad flags: " + flags;
  const std::string stty = pane.stty_after();
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    if (!std::regex_search(stty, std::regex(std::string("(^|\\s)") + mode + "(\\s|$)"))) {
      return std::string("stty has no ") + mode + ": " + stty;
    }
  }
  return "";
}

}  // namespace vitrine::test
