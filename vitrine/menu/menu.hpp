#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vitrine/video/attribute.hpp"

namespace vitrine {

// A pop-up menu as a value: the menu block's inputs with the look of a main
// menu (white on blue, double frame, shadow to the right), so that a first
// menu is one statement:
//
//   const int chosen = vitrine::Menu{.items = {"Apples", "Pears"}, .title = "[ FRUIT ]"}.run();
//
// The fields mean what the menu block's do (vitrine/menu/menu_block.hpp).
struct Menu {
  std::vector<std::string> items{};  // top to bottom; 1 to kMenuCapacity of them
  std::string title{};               // centred in the top frame row
  int16_t row = 5;                   // top frame row
  int16_t col = 20;                  // left frame column
  int16_t width = 40;                // frames included
  int16_t attr = FNATTR(15, 1);      // window, title and the items off the bar
  int16_t border = 2;                // border style
  int16_t shadow = 2;                // 1 left, 2 right, other values none
  int16_t zoom = 0;                  // 1 zooms the window open
  int16_t default_item = 1;          // where the bar starts, 0 to the item count; 0 stands for 1
  int16_t mouse = 0;                 // 1: the mouse moves the bar and chooses too

  // Fills the menu block with this menu and leaves CHOICE alone, for a
  // caller that goes on with MAKEMENU itself. Throws std::length_error, the
  // block untouched, when there are no items or more than it holds, and
  // std::out_of_range when default_item is outside 0 to the item count.
  void fill_block() const;

  // MAKEMENU on this menu with the bar starting on default_item: fills the
  // block, sets CHOICE to 0 and returns CHOICE after MAKEMENU, the item
  // chosen with Enter (1 to the item count) or 0 after Esc. The block, the
  // window record and the screen are left as MAKEMENU leaves them. Throws
  // as fill_block does, before anything is drawn.
  int run() const;
};

}  // namespace vitrine
