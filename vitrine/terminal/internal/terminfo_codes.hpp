#pragma once

// What the current curses terminal's terminfo entry says. Internal to the
// terminal host.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vitrine/ansi/colour_depth.hpp"
#include "vitrine/terminal/internal/terminal_painter.hpp"

namespace vitrine {

// What the terminfo entry of TERM is good for, looked up before curses
// starts (and writes to the terminal): a terminal that cannot put the
// cursor anywhere (no cup) cannot show a screen.
enum class EntryFitness { kUnknown, kNoCursorAddressing, kUsable };
EntryFitness entry_fitness();

// The entry's colours and flags, and COLORTERM and VITRINE_COLOR from the
// environment.
ansi::ColourFacts colour_facts();

// Whether a terminal whose entry has no Ss is known to take DECSCUSR
// (ESC [ n SP q) for the cursor's shape: those of TERM's that follow xterm
// in it, and tmux (TMUX set) whatever TERM it is given. Others might show
// the sequence, so it is not sent to them.
bool takes_cursor_style(std::string_view term, bool in_tmux);

// Whether terminal_codes() will set the cursor's shape (looked up before
// curses starts).
bool entry_sets_cursor_style();

// The user's cursor style of a terminal that does not report it but is
// known by TERM: urxvt's steady block.
std::optional<int> known_cursor_style(std::string_view term);

// The entry's sequences, padding expanded. For colours it does not have
// (forced by VITRINE_COLOR) the ECMA-48 ones stand in. The cursor's shape
// is set with the entry's Ss, else DECSCUSR where takes_cursor_style(),
// else left alone; it is given back with DECSCUSR's style 0, the user's
// own, when it was set that way, else with the entry's Se (until the
// terminal reports its style: see give_back_cursor_style()).
TerminalCodes terminal_codes();

// What gives the user's cursor back once its style is known (DECSCUSR's
// `style`, as the terminal reported it): the entry's own reset (`reset`,
// for what its Ss set beside the style) then that style, instead of
// DECSCUSR's style 0, which some terminals take as a blinking block.
std::string give_back_cursor_style(std::string_view reset, int style);

// The sequences of the keys the host reads, with their curses key codes:
// the entry's key strings, and the ECMA-48 cursor keys, Home and End in
// both their forms, ESC [ and ESC O, whatever the entry says.
std::vector<std::pair<std::string, int>> key_sequences();
// The same from TERM's entry before curses has the terminal (none where
// there is no entry).
std::vector<std::pair<std::string, int>> entry_key_sequences();

}  // namespace vitrine
