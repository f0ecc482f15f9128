#include "vitrine/terminal/internal/known_terminals.hpp"

#include <algorithm>
#include <array>

namespace vitrine {
namespace {

// As measured under Xvfb, each with what it answered at start-up.
constexpr KnownTerminal kKnown[] = {
    // xterm 379 ("XTerm(379)"; its secondary attributes follow -ti, so
    // are not its own): exact sixel, pixel reports from 1, as it counts cells.
    {.name = "XTerm",
     .secondary_id = -1,
     .secondary_version = -1,
     .variable = "XTERM_VERSION",
     .term = "",
     .traits = {}},
    // kitty 0.26 ("kitty(0.26.5)", 1;4000;26): takes frame edits; counts
    // pixels in mouse reports from 0.
    {.name = "kitty",
     .secondary_id = 1,
     .secondary_version = 4000,
     .variable = "KITTY_WINDOW_ID",
     .term = "xterm-kitty",
     .traits = {.pixel_origin = 0}},
    // konsole 22.12 ("Konsole 22.12.3", 1;115;0): answers the kitty query
    // but shows whole images only, never a frame edit, so it is drawn in
    // sixel. That paints whole bands (black beyond the image's rows),
    // blanks the cells under each image, and one more where it ends on a
    // cell's edge, and drops an older image whose cells (so counted) a
    // newer one's hold, whatever the newer one's pixels cover.
    {.name = "Konsole",
     .secondary_id = 1,
     .secondary_version = 115,
     .variable = "KONSOLE_VERSION",
     .term = "konsole",
     .traits = {.kitty_frame_edits = false,
                .sixel_whole_cells = true,
                .sixel_whole_bands = true,
                .sixel_blanks_cells = true}},
    // mlterm 3.9 (no XTVERSION; 24;279;0, a VT320 of xterm's patch 279 as
    // no xterm that old answers with): paints the rest of a sixel image's last cells.
    {.name = "mlterm",
     .secondary_id = 24,
     .secondary_version = 279,
     .variable = "MLTERM",
     .term = "mlterm",
     .traits = {.sixel_whole_cells = true}},
    // foot 1.13 ("foot(1.13.1)", 1;11301;0; TERM foot or foot-extra): where
    // sixel images overlap, it shows its cells' background in the rest of an
    // image's last cells at times, as it happens to draw them between images.
    {.name = "foot",
     .secondary_id = 1,
     .secondary_version = 11301,
     .variable = "",
     .term = "foot",
     .traits = {.sixel_whole_cells = true}},
};

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

const KnownTerminal* named(std::string_view name) {
  for (const KnownTerminal& t : kKnown) {
    if (same_name(t.name, name)) return &t;
  }
  return nullptr;
}

bool set(const char* value) { return value && *value; }

}  // namespace

std::span<const KnownTerminal> known_terminals() { return kKnown; }

std::string version_name(std::string_view answer) {
  constexpr std::string_view kIntroducer = "\x1bP>|", kTerminator = "\x1b\\";
  // Longer than any terminal's name and version.
  constexpr size_t kLongest = 128;
  if (!answer.starts_with(kIntroducer) || !answer.ends_with(kTerminator)) return {};
  const std::string_view text =
      answer.substr(kIntroducer.size(), answer.size() - kIntroducer.size() - kTerminator.size());
  if (text.size() > kLongest || !std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; })) return {};
  return std::string(text.substr(0, text.find_first_of("( ")));
}

TerminalIdentity identify_terminal(std::string_view version, std::span<const int> secondary,
                                   const Environment& environment) {
  const auto known = [](const KnownTerminal* t, std::string by) {
    return TerminalIdentity{t, std::string(t->name), std::move(by)};
  };
  if (!version.empty()) {
    if (const KnownTerminal* t = named(version)) return known(t, "XTVERSION");
    return TerminalIdentity{nullptr, std::string(version), "XTVERSION"};
  }
  if (secondary.size() >= 2) {
    for (const KnownTerminal& t : kKnown) {
      if (t.secondary_id == secondary[0] && t.secondary_version == secondary[1])
        return known(&t, "secondary device attributes");
    }
  }
  const char* program = environment("TERM_PROGRAM");
  if (set(program)) {
    if (const KnownTerminal* t = named(program)) return known(t, "TERM_PROGRAM");
  }
  for (const KnownTerminal& t : kKnown) {
    if (!t.variable.empty() && set(environment(std::string(t.variable).c_str())))
      return known(&t, std::string(t.variable));
  }
  const std::string_view term = set(environment("TERM")) ? environment("TERM") : "";
  for (const KnownTerminal& t : kKnown) {
    if (!t.term.empty() && term.starts_with(t.term)) return known(&t, "TERM");
  }
  return {};
}

}  // namespace vitrine
