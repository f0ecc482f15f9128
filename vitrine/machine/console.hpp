#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vitrine {

// Console services of the run-time environment, on the current PC. They
// print running text at the BIOS cursor in the console colour; the
// direct-video routines neither use nor change either.

// Moves the cursor to (row 1-25, column 1-80); values beyond are held to
// the screen's edge.
void CURSORTO(int16_t row, int16_t col);

// Sets the console colour: (back AND 7) x 16 + fore for fore 0-15, and the
// same with the blink bit for fore 16-31.
void SETCOLOR(int16_t fore, int16_t back);

// Writes every byte of the text at the cursor in the console colour, left
// to right, and leaves the cursor after it. Bytes are not interpreted.
// Text that runs past column 80 goes on at column 1 of the next row; past
// row 25 the screen scrolls up a row.
void PRINTTEXT(std::string_view text);

// Moves the cursor to column 1 of the next row (scrolling at row 25).
void NEWLINE();

// True when a key press waits to be read; reads nothing.
bool KEYWAITING();

// Returns at once: "" when no key waits, one character for an ordinary key,
// or the character 0 followed by the scan code for an extended key.
std::string READKEY();

// Waits the seconds on the BIOS clock: delay_ticks(seconds) tick changes.
void DELAY(double seconds);

// DELAY's idea of the BIOS tick rate (1193180 / 65536), a hair below the
// timer's own (kPitHz / kPitCountsPerTick).
inline constexpr double kDelayTicksPerSecond = 18.20648193359375;
// The tick changes DELAY(seconds) waits for: seconds x kDelayTicksPerSecond
// rounded, at most 2,000,000,000 (about 3.48 years: DELAY(1e9) waits that
// long); none for negative or not-a-number seconds.
int64_t delay_ticks(double seconds);

// Writes the byte to the I/O port.
void PORTOUT(int16_t port, int16_t value);

}  // namespace vitrine
