#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vitrine/video/attribute.hpp"

// <windows.h> names a function MessageBox by a macro; this header's type
// keeps its own name whichever comes first.
#pragma push_macro("MessageBox")
#undef MessageBox

namespace vitrine {

// A message box as a value: the message block's inputs, so that a question
// is one statement:
//
//   if (vitrine::MessageBox{.title = "[ SAVE ]", .text = "Overwrite?", .buttons = {"Yes", "No"}}.run() == 1) ...
//
// The fields mean what the message block's do (vitrine/dialog/msg_block.hpp).
struct MessageBox {
  std::string title{};                     // centred in the top frame row
  std::string text{};                      // wrapped to the box; "\n" breaks a line
  std::vector<std::string> buttons{"OK"};  // left to right; 1 to kButtonCapacity of them
  int16_t width = 0;                       // columns, frames included; 0: as the text needs
  int16_t attr = FNATTR(15, 3);            // white on cyan
  int16_t border = 2;                      // border style
  int16_t default_item = 1;                // the button under the bar first; 0 stands for 1
  int16_t mouse = 0;                       // 1: the mouse moves the bar and chooses too

  // Fills the message block with this box. Throws std::invalid_argument, the
  // block untouched, for no buttons or more than the block holds, an empty
  // label, a default_item beyond them, or a box that cannot fit on the
  // screen with its shadow: wider than 78 columns, buttons wider than its
  // interior less a column each side, a title wider than its top frame less
  // two cells each side, or more than 19 lines of text.
  void fill_block() const;

  // MSGBOX on this box: the button chosen (1 for the first) or 0 after Esc,
  // the screen as it was before. Throws as fill_block does, before anything
  // is drawn.
  int run() const;
};

}  // namespace vitrine

#pragma pop_macro("MessageBox")
