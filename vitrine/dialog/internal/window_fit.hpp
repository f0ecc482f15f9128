#pragma once

#include <cstdint>
#include <string>

namespace vitrine::dialog {

// Why a window of `rows` by `cols` at (row, col) with its shadow (1 left,
// 2 right) would not lie on the screen, or "" when it does.
std::string window_misfit(int row, int col, int rows, int cols, int shadow);

}  // namespace vitrine::dialog
