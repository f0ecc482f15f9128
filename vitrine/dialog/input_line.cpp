/*
 * Checks an input line's description, copies it into the program-wide edit variables, runs
 * EDITLINE and reads the outcome back from them.
 */
#include "vitrine/dialog/input_line.hpp"

#include <stdexcept>

#include "vitrine/dialog/edit_block.hpp"
#include "vitrine/dialog/edit_line.hpp"
#include "vitrine/machine/text_screen.hpp"

namespace vitrine {
namespace {

[[noreturn]] void refuse(const std::string& why) { throw std::invalid_argument("vitrine::InputLine: " + why); }

}  // namespace

// Every check precedes the first assignment, so a refused line leaves the edit block as it was.
void InputLine::fill_block() const {
  if (row < 1 || row > kScreenRows) refuse("row " + std::to_string(row) + " is off the screen (1-25)");
  if (col < 1 || col > kScreenCols) refuse("column " + std::to_string(col) + " is off the screen (1-80)");
  // The last cell is at col + width - 1: from column 71 a width of 10 ends at 80 and fits, 11 is
  // refused.
  if (width < 1 || col + width - 1 > kScreenCols) {
    refuse("a field " + std::to_string(width) + " wide at column " + std::to_string(col) +
           " does not fit on the screen");
  }
  if (max_length < 1) refuse("max_length " + std::to_string(max_length) + " holds no text");
  if (text.size() > static_cast<size_t>(max_length)) {
    refuse("a text of " + std::to_string(text.size()) + " characters is longer than max_length " +
           std::to_string(max_length));
  }
  EDITROW = row;
  EDITCOL = col;
  EDITWIDTH = width;
  EDITMAX = max_length;
  EDITATTR = attr;
  EDITMOUSE = mouse;
  EDITTEXT = text;
}

std::optional<std::string> InputLine::run() const {
  fill_block();
  EDITLINE();
  // The key decides, because after Esc EDITTEXT holds the starting text, which an unchanged Enter
  // would give too.
  if (EDITKEY != "\r") return std::nullopt;
  return EDITTEXT;
}

}  // namespace vitrine
