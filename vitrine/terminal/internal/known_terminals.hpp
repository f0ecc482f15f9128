#pragma once

// The terminals known by name, and what each was measured to do with the
// PC's pixels beyond what its answers say. Internal to the terminal host;
// knows no curses.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vitrine {

// What a terminal does with pixels that no answer of it tells. The
// defaults are what xterm does.
struct TerminalTraits {
  // Takes kitty graphics' frame edits (a=f); without them each change
  // sends the image whole again.
  bool kitty_frame_edits = true;
  // Paints the rest of a sixel image's last cells in its background, or
  // drops an image once a newer one's cells hold its cells: each part is
  // grown to whole cells, so that the newer image covers it.
  bool sixel_whole_cells = false;
  // Paints the rest of a sixel image's last band of six pixel rows black,
  // with a transparent background too: each part is grown down to whole
  // bands, the picture's own pixels in them.
  bool sixel_whole_bands = false;
  // Blanks the cells under a sixel image to its own background, and one
  // more across and down where the image ends on a cell's edge: the
  // border's cells it blanked are filled again, and a row more is kept
  // free below the picture.
  bool sixel_blanks_cells = false;
  // The number of the first pixel in mouse reports in pixels (mode 1016).
  int pixel_origin = 1;
  friend bool operator==(const TerminalTraits&, const TerminalTraits&) = default;
};

// One terminal of the table: how it makes itself known, and its traits.
struct KnownTerminal {
  // The name it gives in its answer to XTVERSION and in TERM_PROGRAM
  // (case ignored), and the table's own name for it.
  std::string_view name;
  // The first two numbers of its secondary device attributes (ESC [ > Pp ;
  // Pv ; Pc c) where they are its own; -1 where none are.
  int secondary_id = -1;
  int secondary_version = -1;
  // An environment variable that it sets (empty for none), and the start
  // of the TERM it sets where that is its own (empty for none).
  std::string_view variable;
  std::string_view term;
  TerminalTraits traits;
};

// Every row, in the order they are tried.
std::span<const KnownTerminal> known_terminals();

// Who the terminal is, and by which clue.
struct TerminalIdentity {
  const KnownTerminal* known = nullptr;  // null: none of the table
  std::string name;                      // the name it goes by, empty when none is known
  std::string by;                        // the clue it was known by: "XTVERSION", "TERM", ...
  TerminalTraits traits() const { return known ? known->traits : TerminalTraits{}; }
};

// The terminal's name in an answer to XTVERSION, "ESC P > | name(version)
// ESC \" or "... name version ESC \": its text before the version, empty
// when the answer is not of that form or holds other than printable ASCII.
std::string version_name(std::string_view answer);

// An environment variable's value, null where unset.
using Environment = std::function<const char*(const char*)>;

// Who the terminal is: first by what it answered now (the name in
// XTVERSION's answer, `version`, then its secondary device attributes,
// `secondary`; either empty when not answered), since the environment may
// have been inherited from another terminal (konsole started from xterm
// keeps KONSOLE_VERSION) or left behind (ssh passes none of it); then by
// TERM_PROGRAM, each row's variable and TERM as `environment` gives them.
// A terminal that names itself in XTVERSION but is none of the table is
// taken at its word: no environment makes it one of them.
TerminalIdentity identify_terminal(std::string_view version, std::span<const int> secondary,
                                   const Environment& environment);

}  // namespace vitrine
