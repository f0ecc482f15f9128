#pragma once

// A headless PC for the dialogs' tests: keys and presses of the mouse's
// left button handed over one at a time, each when the program polls an
// empty keyboard, and a look at the screen taken at every such poll.

#include <deque>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/mouse_calls.hpp"
#include "vitrine/machine/virtual_pc.hpp"

namespace vitrine::test {

struct Press {
  int row, col;
};
struct Release {
  int row, col;
};
using Step = std::variant<Key, Press, Release>;

inline Key ch(char c) { return Key::ordinary(static_cast<uint8_t>(c)); }

// Every character of the text as typed.
inline std::vector<Step> typed(std::string_view text) {
  std::vector<Step> steps;
  for (const char c : text) steps.emplace_back(ch(c));
  return steps;
}

inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class DialogPC : public VirtualPC {
 public:
  explicit DialogPC(const DisplayProfile& profile = kVga) : VirtualPC(profile) {}

  // A mouse for the program to find (the VirtualPC has none of its own).
  void plug_in_mouse() { machine().mouse().install(); }

  void play(const std::vector<Step>& steps) { steps_.insert(steps_.end(), steps.begin(), steps.end()); }
  // Called as each step is handed over, while the program waits for it.
  std::function<void(const DialogPC&)> look;

 protected:
  void keyboard_idle(Machine& pc) override {
    if (steps_.empty()) return VirtualPC::keyboard_idle(pc);
    if (look) look(*this);
    const Step step = steps_.front();
    steps_.pop_front();
    if (const Key* key = std::get_if<Key>(&step)) {
      pc.keyboard().push(*key);
    } else if (const Press* p = std::get_if<Press>(&step)) {
      pc.mouse().press(kLeftButton, p->row - 1, p->col - 1);
    } else if (const Release* r = std::get_if<Release>(&step)) {
      pc.mouse().release(kLeftButton, r->row - 1, r->col - 1);
    }
  }

 private:
  std::deque<Step> steps_;
};

}  // namespace vitrine::test
