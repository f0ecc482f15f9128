// The start-up graphics query's answers, the choice made from them, and
// where the picture goes among the terminal's cells.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vitrine/terminal/internal/graphics_replies.hpp"
#include "vitrine/terminal/internal/pixel_layout.hpp"

namespace vitrine {
namespace {

// The queries' answers taken out of `input` as the start-up reader takes
// them; what is left (typed, or held) was typed.
std::pair<std::vector<std::optional<std::string>>, std::string> answered(const std::string& bytes) {
  const std::vector<TerminalQuery> queries = graphics_queries(true);
  InputTokenizer input({{"\x1b[B", 0402}}, true);
  TerminalAnswers answers(queries);
  input.feed(bytes, 0);
  while (std::optional<InputToken> token = input.next(0)) answers.take(std::move(*token));
  std::string typed;
  for (const InputToken& token : answers.typed) typed += token.bytes;
  return {answers.answers, typed + std::string(input.held_bytes())};
}

TEST(GraphicsReplies, ReadOnceTheDeviceAttributesCameKeysTypedLeft) {
  struct Case {
    const char* name;
    std::string input;
    bool complete;
    bool sixel, kitty;
    std::optional<CellPixels> cell;
    std::string typed;
  };
  // The cell size is reported height first, so "6;20;10t" gives a cell 10 wide and 20 high. Sixel
  // is attribute 4 as a whole number, which 14 and 44 are not. The typed "6;5~" begins like a size
  // report but ends differently, so it stays with the keys.
  const Case cases[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", true, false, true, CellPixels{10, 20}, ""},
      {"xterm as a VT340", "\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true, false, CellPixels{6, 13}, ""},
      {"tmux", "\x1b[?1;2c", true, false, false, std::nullopt, ""},
      {"kitty's refusal", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", true, true, false, std::nullopt, ""},
      {"keys typed around", "a\x1b[B\x1b[6;5~\x1b[?64;4cq\r", true, true, false, std::nullopt, "a\x1b[B\x1b[6;5~q\r"},
      {"attributes not complete", "\x1b[6;16;8t\x1b[?62;4", false, false, false, std::nullopt, "\x1b[?62;4"},
      {"nothing yet", "", false, false, false, std::nullopt, ""},
      {"an empty cell size ignored", "\x1b[6;0;0t\x1b[?62c", true, false, false, std::nullopt, ""},
      {"an attribute of 14 is not sixel", "\x1b[?62;14;44c", true, false, false, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [answers, typed] = answered(c.input);
    EXPECT_EQ(typed, c.typed);
    // Without complete device attributes there is no result at all, even if the cell size has
    // already been read, as in the case of 6;16;8. The unfinished attributes stay in the input.
    const std::optional<GraphicsReplies> r = graphics_replies(answers);
    ASSERT_EQ(r.has_value(), c.complete);
    if (!r) continue;
    EXPECT_EQ(r->sixel, c.sixel);
    EXPECT_EQ(r->kitty, c.kitty);
    EXPECT_EQ(r->cell, c.cell);
  }
  EXPECT_TRUE(graphics_queries(true).back().fence);
  EXPECT_FALSE(graphics_queries(false).back().fence);
}

// xterm's largest sixel image (XTSMGRAPHICS) and the mouse in pixels
// (DECRQM 1016), each read apart from the rest and from the device
// attributes, whose form they share.
TEST(GraphicsReplies, TheLargestSixelImageAndTheMouseInPixelsAreRead) {
  struct Case {
    const char* name;
    std::string input;
    std::optional<PixelSize> largest;
    bool sgr_pixels;
    std::string typed;
  };
  const Case cases[] = {
      {"xterm 379 as a VT340", "\x1b[6;20;10t\x1b[?2;0;1000;1000S\x1b[?1016;2$y\x1b[?63;1;2;4;6c", PixelSize{1000, 1000},
       true, ""},
      {"kitty: no limit, pixels", "\x1b_Gi=31;OK\x1b\\\x1b[?1016;2$y\x1b[?62;c", std::nullopt, true, ""},
      {"a failure says no size", "\x1b[?2;3;0S\x1b[?1016;0$y\x1b[?62;4c", std::nullopt, false, ""},
      {"set for good", "\x1b[?1016;3$y\x1b[?62;4c", std::nullopt, true, ""},
      {"reset for good", "\x1b[?1016;4$y\x1b[?62;4c", std::nullopt, false, ""},
      {"neither answered", "\x1b[?62;4c", std::nullopt, false, ""},
      {"another mode's report is typed", "\x1b[?1000;1$y\x1b[?62c", std::nullopt, false, "\x1b[?1000;1$y"},
      // Taken as the answer it is (never typed as keys), and read as no size.
      {"huge numbers are no size", "\x1b[?2;0;9999999;9999999S\x1b[?62c", std::nullopt, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [answers, typed] = answered(c.input);
    EXPECT_EQ(typed, c.typed);
    const std::optional<GraphicsReplies> r = graphics_replies(answers);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->largest_sixel, c.largest);
    EXPECT_EQ(r->sgr_pixels, c.sgr_pixels);
  }
  // Cut short: not yet an answer.
  EXPECT_FALSE(sixel_limit_at("\x1b[?2;0;1000;10", 0));
  EXPECT_FALSE(sgr_pixels_at("\x1b[?1016;2$", 0));
}

// Inside a multiplexer the kitty query (an APC string) would become the
// pane's title, and no pixels pass: cells unless asked, and no APC sent.
TEST(GraphicsReplies, AMultiplexerIsKnownAndGetsNoKittyQuery) {
  struct Case {
    const char *tmux, *sty, *term, *named;
  };
  const Case cases[] = {
      {"/tmp/tmux-0/default,1,0", nullptr, "tmux-256color", "tmux"},
      {nullptr, nullptr, "tmux-256color", "tmux"},
      {nullptr, "123.pts-0.host", "xterm-256color", "screen"},
      {nullptr, nullptr, "screen.xterm-256color", "screen"},
      {"", "", "xterm-kitty", nullptr},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "no TERM");
    const char* named = multiplexer_named(c.tmux, c.sty, c.term);
    EXPECT_EQ(named ? std::string(named) : "", c.named ? std::string(c.named) : "");
  }
  GraphicsReplies kitty;
  kitty.kitty = true;
  EXPECT_EQ(decide_graphics(Graphics::kAuto, kitty, "tmux").protocol, PixelProtocol::kCells);
  EXPECT_EQ(decide_graphics(Graphics::kAuto, kitty, "tmux").why, "cells: inside tmux, which passes no pixels");
  EXPECT_EQ(decide_graphics(Graphics::kSixel, kitty, "tmux").protocol, PixelProtocol::kSixel);
  for (const TerminalQuery& q : graphics_queries(true, false)) {
    EXPECT_EQ(q.request.find("\x1b_"), std::string::npos) << "an APC string was asked";
  }
}

// Who the terminal is, from what it answered at start-up, else from its
// environment, and what its row of the table makes of the pixels.
TEST(KnownTerminals, TheAnswersNameTheTerminalBeforeTheEnvironment) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::string input;  // what the terminal answered, as it came
    Variables environment;
    const char* known;  // the table's row, null for none
    const char* by;
    TerminalTraits traits;
  };
  const TerminalTraits xterm, kitty{.pixel_origin = 0},
      konsole{.kitty_frame_edits = false,
              .sixel_whole_cells = true,
              .sixel_whole_bands = true,
              .sixel_blanks_cells = true},
      mlterm{.sixel_whole_cells = true}, foot{.sixel_whole_cells = true};
  const Case cases[] = {
      // As each answered under X.
      {"xterm 379", "\x1bP>|XTerm(379)\x1b\\\x1b[>19;379;0c\x1b[?63;1;2;4;6;9;15;16;22;28c", {}, "XTerm", "XTVERSION",
       xterm},
      {"kitty 0.26", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[>1;4000;26c\x1b_Gi=31;OK\x1b\\\x1b[?62;c", {}, "kitty",
       "XTVERSION", kitty},
      {"konsole 22.12 over ssh", "\x1bP>|Konsole 22.12.3\x1b\\\x1b[>1;115;0c\x1b_Gi=31;OK\x1b\\\x1b[?62;1;4c", {},
       "Konsole", "XTVERSION", konsole},
      {"mlterm 3.9, its environment cleared", "\x1b[>24;279;0c\x1b[?63;1;2;3;4;6;7;15;18;22;29c", {}, "mlterm",
       "secondary device attributes", mlterm},
      {"konsole without XTVERSION", "\x1b[>1;115;0c\x1b[?62;1;4c", {}, "Konsole", "secondary device attributes", konsole},
      {"foot 1.13",
       "\x1b[6;14;7t\x1b[?2;0;1274;784S\x1b[?1016;2$y\x1bP>|foot(1.13.1)\x1b\\\x1b[>1;011301;0c\x1b[?62;4;22c",
       {}, "foot", "XTVERSION", foot},
      {"foot without XTVERSION", "\x1b[>1;11301;0c\x1b[?62;4;22c", {}, "foot", "secondary device attributes", foot},
      {"foot by TERM", "\x1b[?62;4;22c", {{"TERM", "foot-extra"}}, "foot", "TERM", foot},
      // The terminal's word before what it inherited.
      {"xterm started from konsole", "\x1bP>|XTerm(379)\x1b\\\x1b[?63;4c", {{"KONSOLE_VERSION", "221203"}}, "XTerm",
       "XTVERSION", xterm},
      {"mlterm started from kitty", "\x1b[>24;279;0c\x1b[?63;4c", {{"KITTY_WINDOW_ID", "1"}, {"TERM", "xterm-kitty"}},
       "mlterm", "secondary device attributes", mlterm},
      {"a terminal of its own name", "\x1bP>|WezTerm 20230712\x1b\\\x1b[?62;4c", {{"MLTERM", "3.9.0"}}, nullptr,
       "XTVERSION", xterm},
      // No answer of itself: its environment.
      {"konsole by its variable", "\x1b[?62;4c", {{"KONSOLE_VERSION", "221203"}}, "Konsole", "KONSOLE_VERSION", konsole},
      {"mlterm by its variable", "\x1b[?63;4c", {{"MLTERM", "3.9.0"}}, "mlterm", "MLTERM", mlterm},
      {"kitty by its variable, TERM changed", "\x1b[?62;c", {{"KITTY_WINDOW_ID", "1"}, {"TERM", "xterm-256color"}},
       "kitty", "KITTY_WINDOW_ID", kitty},
      {"kitty by TERM", "\x1b[?62;c", {{"TERM", "xterm-kitty"}}, "kitty", "TERM", kitty},
      {"TERM_PROGRAM first", "\x1b[?62;c", {{"TERM_PROGRAM", "mlterm"}, {"KONSOLE_VERSION", "1"}}, "mlterm",
       "TERM_PROGRAM", mlterm},
      {"an empty variable is unset", "\x1b[?62;c", {{"KONSOLE_VERSION", ""}, {"TERM_PROGRAM", ""}}, nullptr, "", xterm},
      {"a secondary answer of no row", "\x1b[>41;390;0c\x1b[?62;c", {{"MLTERM", "3.9.0"}}, "mlterm", "MLTERM", mlterm},
      {"nothing known", "\x1b[?1;2c", {{"TERM", "xterm-256color"}}, nullptr, "", xterm},
      // Answers not of their form say nothing.
      {"a version with a control byte", "\x1bP>|Konsole\x07 1\x1b\\\x1b[?62;c", {}, nullptr, "", xterm},
      {"an empty version", "\x1bP>|\x1b\\\x1b[>1;115;0c\x1b[?62;c", {}, "Konsole", "secondary device attributes", konsole},
      {"a version too long", "\x1bP>|" + std::string(200, 'k') + "\x1b\\\x1b[?62;c", {{"MLTERM", "1"}}, "mlterm",
       "MLTERM", mlterm},
      {"secondary attributes of one number", "\x1b[>24c\x1b[?62;c", {}, nullptr, "", xterm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [answers, typed] = answered(c.input);
    EXPECT_EQ(typed, "") << "an answer was read as keys";
    const std::optional<GraphicsReplies> replies = graphics_replies(answers);
    ASSERT_TRUE(replies.has_value());
    const TerminalIdentity who = identify_terminal(replies, [&](const char* name) -> const char* {
      const auto v = c.environment.find(name);
      return v == c.environment.end() ? nullptr : v->second.c_str();
    });
    EXPECT_EQ(who.known ? std::string(who.known->name) : "", c.known ? std::string(c.known) : "");
    EXPECT_EQ(who.by, c.by);
    EXPECT_EQ(decide_graphics(Graphics::kAuto, replies, nullptr, who).traits, c.traits);
  }
}

TEST(GraphicsReplies, TheProtocolFollowsWhatWasAskedThenWhatWasAnswered) {
  GraphicsReplies both, sixel, none;
  both.sixel = both.kitty = sixel.sixel = true;
  GraphicsReplies kitty;
  kitty.kitty = true;
  // konsole's kitty graphics take no frame edits: sixel, where it has it, costs less per change.
  TerminalIdentity konsole;
  for (const KnownTerminal& t : known_terminals()) {
    if (t.name == "Konsole") konsole.known = &t;
  }
  ASSERT_NE(konsole.known, nullptr);
  struct Case {
    Graphics asked;
    std::optional<GraphicsReplies> replies;
    PixelProtocol protocol;
    TerminalIdentity terminal = {};
  };
  const Case cases[] = {
      {Graphics::kAuto, both, PixelProtocol::kKitty},          {Graphics::kAuto, sixel, PixelProtocol::kSixel},
      {Graphics::kAuto, none, PixelProtocol::kCells},          {Graphics::kAuto, std::nullopt, PixelProtocol::kCells},
      {Graphics::kOff, both, PixelProtocol::kCells},           {Graphics::kSixel, none, PixelProtocol::kSixel},
      {Graphics::kKitty, std::nullopt, PixelProtocol::kKitty}, {Graphics::kAuto, both, PixelProtocol::kSixel, konsole},
      {Graphics::kAuto, kitty, PixelProtocol::kKitty, konsole}, {Graphics::kKitty, both, PixelProtocol::kKitty, konsole},
  };
  for (const Case& c : cases) {
    const GraphicsDecision d = decide_graphics(c.asked, c.replies, nullptr, c.terminal);
    SCOPED_TRACE(d.why);
    EXPECT_EQ(d.protocol, c.protocol);
    EXPECT_FALSE(d.why.empty());
  }
  EXPECT_EQ(asked_graphics(std::nullopt, nullptr), Graphics::kAuto);
  EXPECT_EQ(asked_graphics(std::nullopt, "sixel"), Graphics::kSixel);
  EXPECT_EQ(asked_graphics(std::nullopt, "pixels"), Graphics::kAuto);
  EXPECT_EQ(asked_graphics(Graphics::kOff, "kitty"), Graphics::kOff) << "the command line first";
}

TEST(PixelLayout, LargestWholeScaleCentredOnCells) {
  struct Case {
    const char* name;
    int rows, cols;
    CellPixels cell;
    bool keep_last_row;
    std::optional<PixelLayout> layout;
  };
  // The VGA's picture, 752x432.
  const Case cases[] = {
      {"1280x800 window", 50, 160, {8, 16}, false, PixelLayout{1, 11, 33, 27, 94, {8, 16}}},
      {"twice as large", 60, 200, {8, 16}, false, PixelLayout{2, 3, 6, 54, 188, {8, 16}}},
      {"exactly its size", 27, 94, {8, 16}, false, PixelLayout{1, 0, 0, 27, 94, {8, 16}}},
      {"the last row kept", 27, 94, {8, 16}, true, std::nullopt},
      {"one row more, kept", 28, 94, {8, 16}, true, PixelLayout{1, 0, 0, 27, 94, {8, 16}}},
      {"a pixel too narrow", 27, 94, {8, 16}, false, std::nullopt},
      {"xterm's 6x13 at 80x24", 24, 80, {6, 13}, false, std::nullopt},
      {"no cell size", 50, 160, {0, 0}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is picked by its name, so the two strings must stay the same. 94 columns of 8
    // pixels make 752, one less than this width.
    const int width = std::string(c.name) == "a pixel too narrow" ? 753 : 752;
    EXPECT_EQ(fit_picture(width, 432, c.rows, c.cols, c.cell, c.keep_last_row), c.layout);
  }
}

// The largest image the terminal says it shows, and what a real screen
// holds, bound the scale; a cell no screen has gives no layout at all.
TEST(PixelLayout, TheScaleStaysWithinTheTerminalsLimitAndARealScreen) {
  struct Case {
    const char* name;
    int rows, cols;
    CellPixels cell;
    PixelSize largest;
    std::optional<int> scale;
  };
  const Case cases[] = {
      {"xterm's 1000x1000 keeps 2x out", 46, 156, {10, 20}, {1000, 1000}, 1},
      {"2000x2000 lets it in", 46, 156, {10, 20}, {2000, 2000}, 2},
      {"smaller than the picture: none", 46, 156, {10, 20}, {700, 400}, std::nullopt},
      {"65535 columns: an 8K screen's scale", 2000, 65535, {10, 20}, kLargestPicture, 10},
      {"a cell of 999999 pixels", 31, 100, {999999, 999999}, kLargestPicture, std::nullopt},
      {"a cell of 655x2114 (65535 pixels' window)", 31, 100, {655, 2114}, kLargestPicture, std::nullopt},
      {"the largest plausible cell", 31, 100, kLargestCell, kLargestPicture, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PixelLayout> l = fit_picture(752, 432, c.rows, c.cols, c.cell, true, c.largest);
    ASSERT_EQ(l.has_value(), c.scale.has_value());
    if (!l) continue;
    EXPECT_EQ(l->scale, *c.scale);
    EXPECT_LE(int64_t{l->cols} * l->cell.width, int64_t{c.cols} * c.cell.width);
  }
}

// A sixel part starts at a cell's corner; for mlterm, which paints the
// rest of an image's last cells, it covers whole cells, and for konsole,
// which paints the rest of its last band, whole bands: real pixels all
// (the picture's border beyond its edge).
TEST(PixelLayout, ChangedPartsStartOnTheCellGridAndCoverWholeCellsOrBandsWhereAsked) {
  struct Case {
    picture::PixelRect rect;
    CellPixels cell;
    bool whole, bands;
    int width, height;  // the picture's, or what its cells cover
    picture::PixelRect grown;
  };
  const Case cases[] = {
      {{16, 16, 9, 16}, {8, 16}, false, false, 752, 432, {16, 16, 9, 16}},     // one cell of the PC's, from a corner
      {{25, 50, 9, 16}, {8, 16}, false, false, 752, 432, {24, 48, 10, 18}},    // its top left moved to a corner
      {{745, 420, 9, 16}, {8, 16}, false, false, 752, 432, {744, 416, 8, 16}},  // at the corner: cut to the picture
      {{0, 0, 752, 432}, {8, 16}, false, false, 752, 432, {0, 0, 752, 432}},
      {{16, 16, 9, 16}, {8, 16}, true, false, 752, 432, {16, 16, 16, 16}},  // whole cells: two across
      {{25, 50, 9, 16}, {8, 16}, true, false, 752, 432, {24, 48, 16, 32}},
      {{745, 420, 9, 16}, {8, 16}, true, false, 752, 432, {744, 416, 8, 16}},  // cut to the cells
      {{0, 0, 752, 432}, {10, 20}, true, false, 760, 440, {0, 0, 760, 440}},   // 10x20: beyond the picture
      {{100, 95, 9, 16}, {10, 20}, true, false, 760, 440, {100, 80, 10, 40}},
      {{196, 176, 9, 16}, {8, 17}, false, true, 752, 432, {192, 170, 13, 24}},  // 22 rows: four bands
      {{16, 16, 9, 16}, {8, 16}, false, true, 752, 432, {16, 16, 9, 18}},
      {{16, 16, 9, 18}, {8, 16}, false, true, 752, 432, {16, 16, 9, 18}},       // whole already
      {{745, 420, 9, 16}, {8, 17}, false, true, 752, 432, {744, 408, 8, 24}},  // cut, then on beyond the picture
      {{0, 0, 752, 432}, {8, 17}, true, true, 752, 442, {0, 0, 752, 444}},     // konsole's whole picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height
                                    << " in " << c.cell.width << "x" << c.cell.height
                                    << (c.whole ? ", whole cells" : "") << (c.bands ? ", whole bands" : ""));
    EXPECT_EQ(on_cell_grid(c.rect, c.cell, c.width, c.height, c.whole, c.bands), c.grown);
  }
}

// konsole blanks the cells a sixel image is on: the cell of its last
// pixel, and one more where it ends on a cell's edge.
TEST(PixelLayout, TheCellsASixelImageBlanksReachPastItsEdgeWhereItEndsOnOne) {
  struct Case {
    int width, height;
    CellBox blanked;
  };
  const Case cases[] = {
      {16, 17, {2, 3, 2, 3}},  // two cells across, one down: one more each way
      {20, 20, {2, 3, 2, 3}},  // into the third and second: those
      {24, 34, {2, 3, 3, 4}},
      {1, 1, {2, 3, 1, 1}},
      {752, 444, {2, 3, 27, 95}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(cells_blanked(2, 3, c.width, c.height, {8, 17}), c.blanked);
  }
}

// A click on the terminal's cells lands on the PC's cell drawn there.
TEST(PixelLayout, TheTerminalCellUnderThePointerNamesThePcCellDrawnThere) {
  struct Case {
    const char* name;
    PixelLayout layout;
    int row, col;  // the terminal's cell
    PageCell pc;
  };
  const PixelLayout one{1, 0, 0, 27, 94, {8, 16}};
  const PixelLayout two{2, 1, 3, 54, 188, {10, 20}};
  const Case cases[] = {
      {"the first cell, past the margin", one, 1, 2, {0, 0}},
      {"over the margin: off the screen", one, 0, 0, {-1, -2}},
      {"the last column", one, 1, 91, {0, 79}},
      {"the last row", one, 25, 50, {24, 43}},
      {"at 2x, before the picture's corner", two, 2, 5, {-1, -1}},
      {"at 2x, the first cell", two, 3, 6, {0, 0}},
      {"at 2x, inside", two, 18, 40, {9, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pc_cell_under(c.layout, PictureGeometry{}, c.row, c.col), c.pc);
  }
}

// Reported in pixels, every pixel row of a PC row lands on that row, where
// a terminal cell's middle can miss one PC row in five under 20-pixel cells.
TEST(PixelLayout, EveryPixelOfAPcCellNamesThatCell) {
  struct Case {
    const char* name;
    PixelLayout layout;
  };
  const Case cases[] = {
      {"xterm's 10x20 cells, the picture from cell 12,4", {1, 4, 12, 22, 76, {10, 20}}},
      {"kitty's 10x19 cells", {1, 3, 9, 23, 76, {10, 19}}},
      {"at 2x", {2, 1, 3, 44, 151, {10, 20}}},
  };
  const PictureGeometry g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int left = c.layout.col * c.layout.cell.width, top = c.layout.row * c.layout.cell.height;
    const int s = c.layout.scale;
    for (int row = 0; row < kScreenRows; ++row) {
      for (int dy = 0; dy < g.cell_height() * s; ++dy) {
        const int y = top + (g.margin + row * g.cell_height()) * s + dy;
        const int x = left + (g.margin + 40 * g.cell_width) * s + dy % (g.cell_width * s);
        ASSERT_EQ(pc_cell_at(c.layout, g, y, x), (PageCell{row, 40})) << "pixel row " << y;
      }
    }
    EXPECT_EQ(pc_cell_at(c.layout, g, top, left), (PageCell{-1, -2})) << "over the margin: off the screen";
  }
}

}  // namespace
}  // namespace vitrine
