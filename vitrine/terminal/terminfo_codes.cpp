#include "vitrine/terminal/internal/terminfo_codes.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vitrine/terminal/internal/key_map.hpp"

// term.h defines macros named after every capability: kept to this file.
#include <curses.h>
#include <term.h>

namespace vitrine {
namespace {

// DECSCUSR's style 0: the terminal's default, taken as the user's own.
constexpr std::string_view kUserStyle = "\x1b[0 q";

// tigetstr gives null for a capability the entry lacks and -1 for a name that is not a string
// capability.
bool present(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1); }

// tputs takes a plain function with no context argument, so collect() finds its target here. It is
// set only while expanded() runs, which therefore must not run on two threads at once.
std::string* collected = nullptr;

int collect(int ch) {
  collected->push_back(static_cast<char>(ch));
  return ch;
}

// A capability's string with its padding turned into what tputs sends.
std::string expanded(const char* s) {
  std::string bytes;
  if (!present(s)) return bytes;
  collected = &bytes;
  tputs(s, 1, collect);
  collected = nullptr;
  return bytes;
}

std::string capability(const char* name) { return expanded(tigetstr(name)); }

// A capability with its parameters filled in. The portable host keeps to
// what every curses has: tparm with its nine parameters (tiparm came with
// ncurses 5.9; macOS has 5.7).
template <typename... Numbers>
const char* filled(const char* cap, Numbers... numbers) {
#if VITRINE_PORTABLE_HOST
  const long n[9] = {static_cast<long>(numbers)...};
  return tparm(const_cast<char*>(cap), n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
#else
  return tiparm(cap, numbers...);
#endif
}

// With bases 30 and 90, colour 1 gives code 31, colour 9 gives 91 and colour 200 gives 38;5;200.
std::string ecma_colour(int base, int bright_base, int colour) {
  if (colour < 8) return "\x1b[" + std::to_string(base + colour) + 'm';
  if (colour < 16) return "\x1b[" + std::to_string(bright_base + colour - 8) + 'm';
  return "\x1b[" + std::to_string(base + 8) + ";5;" + std::to_string(colour) + 'm';
}

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool takes_cursor_style(std::string_view term, bool in_tmux) {
  if (in_tmux) return true;
  for (const std::string_view family : {"xterm", "rxvt-unicode", "vte", "gnome", "konsole", "alacritty", "kitty",
                                        "foot", "mlterm", "wezterm", "contour", "tmux"}) {
    if (term.starts_with(family)) return true;
  }
  return false;
}

std::optional<int> known_cursor_style(std::string_view term) {
  // urxvt answers no DECRQSS, and its style 0 blinks where its own block is steady.
  if (term.starts_with("rxvt")) return 2;
  return std::nullopt;
}

bool entry_sets_cursor_style() {
  int found = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) return false;
  const bool sets = present(tigetstr("Ss")) || takes_cursor_style(environment("TERM"), *environment("TMUX") != '\0');
  del_curterm(cur_term);
  return sets;
}

EntryFitness entry_fitness() {
  int found = 0;
  // Given somewhere to put the error, setupterm returns a failure instead of ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) return EntryFitness::kUnknown;
  const bool addressable = present(tigetstr("cup"));
  del_curterm(cur_term);
  return addressable ? EntryFitness::kUsable : EntryFitness::kNoCursorAddressing;
}

ansi::ColourFacts colour_facts() {
  ansi::ColourFacts facts;
  facts.forced = environment("VITRINE_COLOR");
  facts.colorterm = environment("COLORTERM");
  const bool settable = present(tigetstr("setaf")) && present(tigetstr("setab"));
  facts.colours = settable ? std::max(tigetnum("colors"), 0) : 0;
  facts.rgb = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
  return facts;
}

TerminalCodes terminal_codes() {
  TerminalCodes codes;
  codes.clear = capability("clear");
  codes.reset = capability("sgr0");
  codes.bold = capability("bold");
  codes.reverse = capability("rev");
  codes.underline = capability("smul");
  codes.hide_cursor = capability("civis");
  codes.show_cursor = capability("cnorm");
  // The PC's cursor, a blinking underline, is DECSCUSR's style 3.
  constexpr std::string_view kUnderline = "\x1b[3 q";
  if (const char* ss = tigetstr("Ss"); present(ss)) {
    codes.cursor_shape = expanded(filled(ss, 3));
    codes.cursor_block = expanded(filled(ss, 1));
    // An entry's Se for DECSCUSR is a fixed style (xterm's: a steady
    // block), not the user's own, which style 0 gives back.
    if (codes.cursor_shape != kUnderline) codes.cursor_shape_reset = capability("Se");
  } else if (takes_cursor_style(environment("TERM"), *environment("TMUX") != '\0')) {
    codes.cursor_shape = kUnderline;
    codes.cursor_block = "\x1b[1 q";  // a blinking block
  }
  if (!codes.cursor_shape.empty() && codes.cursor_shape_reset.empty()) codes.cursor_shape_reset = kUserStyle;
  codes.colour_reset = capability("op");
  const std::string cup = tigetstr("cup") ? std::string(tigetstr("cup")) : std::string();
  codes.move = [cup](int y, int x) { return expanded(filled(cup.c_str(), y, x)); };
  const char* setaf = tigetstr("setaf");
  const char* setab = tigetstr("setab");
  if (present(setaf) && present(setab)) {
    // A colour beyond the entry's count (forced by VITRINE_COLOR) would
    // come out of its setaf as another colour, or as no sequence at all.
    const int colours = std::max(tigetnum("colors"), 0);
    codes.foreground = [s = std::string(setaf), colours](int c) {
      return c < colours ? expanded(filled(s.c_str(), c)) : ecma_colour(30, 90, c);
    };
    codes.background = [s = std::string(setab), colours](int c) {
      return c < colours ? expanded(filled(s.c_str(), c)) : ecma_colour(40, 100, c);
    };
  } else {
    codes.foreground = [](int c) { return ecma_colour(30, 90, c); };
    codes.background = [](int c) { return ecma_colour(40, 100, c); };
  }
  codes.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return codes;
}

std::string give_back_cursor_style(std::string_view reset, int style) {
  // A reset to style 0 is dropped, as the numbered style would replace it at once; any other reset
  // is sent first.
  std::string bytes(reset == kUserStyle ? std::string_view() : reset);
  return bytes + "\x1b[" + std::to_string(style) + " q";
}

std::vector<std::pair<std::string, int>> key_sequences() {
  struct Named {
    const char* name;
    int key;
  };
  static constexpr Named kKeys[] = {
      {"kcuu1", KEY_UP},      {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT}, {"khome", KEY_HOME},
      {"kend", KEY_END},      {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},  {"kich1", KEY_IC},    {"kdch1", KEY_DC},
      {"kbs", KEY_BACKSPACE}, {"kent", KEY_ENTER}, {"kcbt", KEY_BTAB},  {"ka1", KEY_A1},      {"ka3", KEY_A3},
      {"kb2", KEY_B2},        {"kc1", KEY_C1},     {"kc3", KEY_C3},
  };
  std::vector<std::pair<std::string, int>> sequences;
  for (const auto& [final, key] : {std::pair{'A', KEY_UP}, std::pair{'B', KEY_DOWN}, std::pair{'C', KEY_RIGHT},
                                   std::pair{'D', KEY_LEFT}, std::pair{'H', KEY_HOME}, std::pair{'F', KEY_END}}) {
    for (const char* introducer : {"\x1b[", "\x1bO"}) sequences.emplace_back(std::string(introducer) + final, key);
  }
  const auto add = [&](const char* name, int key) {
    if (const char* s = tigetstr(name); present(s) && *s) sequences.emplace_back(s, key);
  };
  for (const Named& k : kKeys) add(k.name, k.key);
  for (int n = 1; n <= 12; ++n) add(("kf" + std::to_string(n)).c_str(), KEY_F(n));
  // Ctrl with the arrows, as xterm and its kin send them (and rxvt), and
  // as the entry's extended capabilities say where it has them.
  for (const auto& [bytes, key] :
       {std::pair{"\x1b[1;5D", curses_key::kCtrlLeft}, std::pair{"\x1b[1;5C", curses_key::kCtrlRight},
        std::pair{"\x1bOd", curses_key::kCtrlLeft}, std::pair{"\x1bOc", curses_key::kCtrlRight}}) {
    sequences.emplace_back(bytes, key);
  }
  add("kLFT5", curses_key::kCtrlLeft);
  add("kRIT5", curses_key::kCtrlRight);
  return sequences;
}

std::vector<std::pair<std::string, int>> entry_key_sequences() {
  int found = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) return {};
  std::vector<std::pair<std::string, int>> sequences = key_sequences();
  del_curterm(cur_term);
  return sequences;
}

}  // namespace vitrine
