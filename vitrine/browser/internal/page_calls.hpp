#pragma once

// The page's functions that the browser host calls (browser_port.js).

extern "C" {
// The page's clock: milliseconds, fractional (performance.now(), or the
// virtual time of a part the page skips).
double vitrine_page_clock_ms();
// Suspends the program until the clock reaches `deadline_ms` or a key is
// queued; 1 when a key waits.
int vitrine_page_wait(double deadline_ms);
// The next queued key as code | scan << 8, or -1 when none is.
int vitrine_page_take_key();
// The next pointer event the page queued: 1 (press) or 2 (release) << 16 |
// row << 8 | column, 0-based, for the left button; or -1 when none is.
int vitrine_page_take_pointer();
// Shows the part (x, y, w, h) of an RGBA picture held in memory at `rgba`
// that changed since the last one.
void vitrine_page_draw(const unsigned char* rgba, int width, int height, int x, int y, int w, int h);
// The program waits for a key (1) or has one again (0).
void vitrine_page_waiting(int waiting);
// The adapter the page asks for ("cga", "ega", "vga", "mda"); written into
// `name`, at most `size` bytes with the terminator.
void vitrine_page_adapter(char* name, int size);
// The monochrome display's phosphor the page asks for ("green", "amber",
// "white"), the same way.
void vitrine_page_phosphor(char* name, int size);
// The program ended with `status`; `message` is empty or says why it failed.
void vitrine_page_ended(int status, const char* message);
}
