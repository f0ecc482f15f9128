#pragma once

// The steps of the demonstration program that the top level runs in turn.
// None takes arguments; they share the program-wide variables and the screen.

#include "vitrine/menu/menu.hpp"

namespace vitrine::demo {

// Fills the menu block with `menu`, taking the mouse when the demo does.
void fill_menu_block(const Menu& menu);

void opening();
void makewindow_demo();
void makemenu_demo();
void save_restore_demo();
void closing();

// The opening's last flourish: every foreground below 15 is raised step by
// step to 15, each background kept.
void colour_cascade();

}  // namespace vitrine::demo
