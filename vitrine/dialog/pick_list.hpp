#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vitrine/video/attribute.hpp"

namespace vitrine {

// A scrolling list as a value: the list block's inputs with the look of the
// menus (white on blue, double frame, shadow to the right), so that a
// choice among many is one statement:
//
//   const int chosen = vitrine::PickList{.items = files, .title = "[ OPEN ]"}.run();
//
// The fields mean what the list block's do (vitrine/dialog/list_block.hpp).
struct PickList {
  std::vector<std::string> items{};  // top to bottom; 1 to 32767 of them
  std::string title{};               // centred in the top frame row
  int16_t row = 3;                   // top frame row
  int16_t col = 20;                  // left frame column
  int16_t rows = 18;                 // height, frames included: rows - 2 items show at a time
  int16_t width = 40;                // frames included
  int16_t attr = FNATTR(15, 1);      // window, title and the items off the bar
  int16_t border = 2;                // border style
  int16_t shadow = 2;                // 1 left, 2 right, other values none
  int16_t zoom = 0;                  // 1 zooms the window open
  int16_t default_item = 1;          // where the bar starts; 0 stands for 1
  int16_t mouse = 0;                 // 1: the mouse moves the bar, chooses and pages too

  // Fills the list block with this list (LISTITEMS then views `items`, so
  // this value must outlive its use) and leaves LISTCHOICE alone. Throws
  // std::invalid_argument, the block untouched, for no items or more than
  // 32767, a default_item beyond them, fewer than 3 rows or 5 columns, or a
  // window (with its shadow) that does not fit on the screen.
  void fill_block() const;

  // MAKELIST on this list with the bar starting on default_item: the item
  // chosen with Enter (1 for the first) or 0 after Esc. The window record
  // and the screen are left as MAKELIST leaves them, and LISTITEMS empty,
  // by an exception too. Throws as fill_block does, before anything is drawn.
  int run() const;
};

}  // namespace vitrine
