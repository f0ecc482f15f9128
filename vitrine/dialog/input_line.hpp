#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vitrine/video/attribute.hpp"

namespace vitrine {

// An input line as a value: the edit block's inputs, so that asking for a
// name is one statement:
//
//   const std::optional<std::string> name = vitrine::InputLine{.row = 12, .col = 30, .width = 20}.run();
//
// The fields mean what the edit block's do (vitrine/dialog/edit_block.hpp).
struct InputLine {
  int16_t row = 1;               // the field's row, 1-25
  int16_t col = 1;               // its first column
  int16_t width = 20;            // its cells; the field must end by column 80
  int16_t max_length = 255;      // the most characters the text may hold, 1 to 32767
  int16_t attr = FNATTR(15, 1);  // white on blue
  std::string text{};            // what the field starts with, at most max_length long
  int16_t mouse = 0;             // 1: a press in the field puts the cursor there

  // Fills the edit block with this input line, leaving EDITINSERT as it is.
  // Throws std::invalid_argument, the block untouched, for a field off the
  // screen or of no cells, a max_length below 1, or a text longer than it.
  void fill_block() const;

  // EDITLINE on this input line: the text after Enter, nothing after Esc.
  // The block and the screen are left as EDITLINE leaves them. Throws as
  // fill_block does, before anything is drawn.
  std::optional<std::string> run() const;
};

}  // namespace vitrine
