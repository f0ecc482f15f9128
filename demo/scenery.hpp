#pragma once

// Drawing steps that several parts of the demonstration share.

#include <cstdint>
#include <span>
#include <string_view>

namespace vitrine::demo {

// Running text placed with the cursor, in the console colour.
struct TextLine {
  int16_t row;
  int16_t col;
  std::string_view text;
};

// CURSORTO, PRINTTEXT, NEWLINE.
void text_line(const TextLine& line);
void text_lines(std::span<const TextLine> lines);

// The whole screen blank in one attribute.
void clear_screen(int16_t attr);

// Blue border and screen, console colour black on grey, and the grey
// double-framed window at rows 9-16, columns 16-67 that holds explanations.
void note_window();

// Border and screen blue, then the four overlapping coloured windows that
// the opening and the closing both start from.
void backdrop();

}  // namespace vitrine::demo
