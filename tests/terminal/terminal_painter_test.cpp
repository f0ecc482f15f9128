// The terminal host's painter on made-up terminal sequences, read back by a
// small terminal model: colours at every depth, the cursor while drawing.
#include "vitrine/terminal/internal/terminal_painter.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vitrine {
namespace {

// Each code is a readable word in angle brackets, which Model::token takes apart again. A code
// added here needs a branch there, or the model notes it as an unknown token.
TerminalCodes made_up_codes() {
  TerminalCodes c;
  c.clear = "<clear>";
  c.reset = "<reset>";
  c.bold = "<bold>";
  c.reverse = "<rev>";
  c.underline = "<ul>";
  c.hide_cursor = "<hide>";
  c.show_cursor = "<show>";
  c.cursor_shape = "<shape>";
  c.cursor_block = "<block>";
  c.cursor_shape_reset = "<unshape>";
  c.colour_reset = "<op>";
  c.move = [](int y, int x) { return "<at " + std::to_string(y) + " " + std::to_string(x) + ">"; };
  c.foreground = [](int n) { return "<fg " + std::to_string(n) + ">"; };
  c.background = [](int n) { return "<bg " + std::to_string(n) + ">"; };
  return c;
}

// Serves both as a cell of the screen and as the pen, whose colours and styles are copied into
// each cell written.
struct ModelCell {
  char glyph = ' ';
  // A palette number after a made-up colour code, or red, green and blue packed into one number
  // after a direct colour sequence.
  int fore = -1, back = -1;  // -1: the terminal's own
  bool bold = false, reverse = false, underline = false;
  bool drawn_with_cursor_shown = false;
  // The look alone, without the glyph or the cursor flag, so that cells with different letters can
  // be compared.
  auto key() const { return std::tuple(fore, back, bold, reverse, underline); }
};

// A terminal that understands the made-up codes and ESC [ 38/48;2;r;g;b m;
// glyphs are ASCII here.
struct Model {
  int rows, cols;
  std::vector<ModelCell> cells;
  int y = 0, x = 0;
  ModelCell pen;
  bool cursor_shown = true;
  bool shaped = false;
  // Noted rather than asserted, because one test expects faults and counts them as line feeds on
  // the bottom row.
  std::vector<std::string> faults;

  Model(int r, int c) : rows(r), cols(c), cells(static_cast<size_t>(r * c)) {}
  // Does no range check of its own; feed checks the position before it writes.
  ModelCell& at(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }

  // Keeps no state of a half-read sequence, so each one must be whole within a single call. '<'
  // always starts a token and so can't be used as a glyph.
  void feed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      if (s[i] == '<') {
        const size_t end = s.find('>', i);
        token(s.substr(i + 1, end - i - 1));
        i = end + 1;
      } else if (s.compare(i, 2, "\x1b[") == 0) {
        const size_t end = s.find('m', i);
        std::vector<int> p;
        for (size_t k = i + 2; k < end;) {
          // The last number has no semicolon after it, so the 'm' bounds it. In 38;2;170;85;0 the
          // numbers pack to 0xAA5500 as the foreground.
          const size_t semi = std::min(s.find(';', k), end);
          p.push_back(std::stoi(s.substr(k, semi - k)));
          k = semi + 1;
        }
        if (p.size() == 5 && p[1] == 2)
          (p[0] == 38 ? pen.fore : pen.back) = p[2] << 16 | p[3] << 8 | p[4];
        else
          faults.push_back("unexpected SGR");
        i = end + 1;
      } else if (s[i] == '\n') {
        ++i;
        // On the bottom row the line feed is noted and y stays, as the model doesn't move its
        // contents up. The column is kept too: a painter that wants column 0 has to move there.
        if (y == rows - 1) faults.push_back("scrolled");
        y = std::min(y + 1, rows - 1);
      } else {
        if (y >= rows || x >= cols)
          faults.push_back("written outside");
        else {
          // The position is checked first, since x runs on past the last column instead of
          // wrapping: after a glyph in column 79 of 80, another one without a move is a fault.
          ModelCell c = pen;
          c.glyph = s[i];
          c.drawn_with_cursor_shown = cursor_shown;
          at(y, x) = c;
        }
        ++x;
        ++i;
      }
    }
  }

  void token(const std::string& t) {
    if (t == "clear") {
      // Blanks the cells to the terminal's own colours whatever the pen is, and leaves pen and
      // cursor position alone.
      for (auto& c : cells) c = ModelCell{};
    } else if (t == "reset") {
      pen = ModelCell{};
    } else if (t == "bold") {
      pen.bold = true;
    } else if (t == "rev") {
      pen.reverse = true;
    } else if (t == "ul") {
      pen.underline = true;
    } else if (t == "hide") {
      cursor_shown = false;
    } else if (t == "show") {
      cursor_shown = true;
    } else if (t == "shape") {
      shaped = true;
    } else if (t == "unshape") {
      shaped = false;
    } else if (t == "op") {
      // Ends the colours but not bold, reverse or underline, for which the model needs a full
      // reset.
      pen.fore = pen.back = -1;
    } else if (t.starts_with("at ")) {
      std::sscanf(t.c_str(), "at %d %d", &y, &x);
    } else if (t.starts_with("fg ")) {
      pen.fore = std::stoi(t.substr(3));
    } else if (t.starts_with("bg ")) {
      pen.back = std::stoi(t.substr(3));
    } else {
      faults.push_back("unknown token " + t);
    }
  }
};

// A test card: each of the 16 x 8 colour pairs on a cell of its own.
Frame test_card() {
  Frame f;
  for (int i = 0; i < 2000; ++i) {
    // 2000 cells fill 25 rows of 80, each a character byte followed by its attribute byte. The
    // attribute's low four bits are the foreground and the next three the background: cell 30 has
    // 0x1E, colour 14 on 1. Bit 7 stays clear, so the pairs repeat after 128 cells.
    f.page[static_cast<size_t>(i * 2)] = 'A' + static_cast<uint8_t>(i % 26);
    f.page[static_cast<size_t>(i * 2 + 1)] = static_cast<uint8_t>(i % 128);
  }
  f.border = 1;
  f.cursor = {3, 4};
  return f;
}

TEST(TerminalPainter, EveryColourPairOfTheCardShowsAsTheDepthSays) {
  struct Case {
    ansi::ColourDepth depth;
    const char* name;
  };
  for (const Case c : {Case{ansi::ColourDepth::kDirect, "direct"}, Case{ansi::ColourDepth::kCube256, "256"},
                       Case{ansi::ColourDepth::kStandard16, "16"}, Case{ansi::ColourDepth::kStandard8, "8"},
                       Case{ansi::ColourDepth::kMonochrome, "none"}}) {
    SCOPED_TRACE(c.name);
    // Exactly the size of the page, so there is no border and cell i of the card is at row i / 80,
    // column i % 80.
    Model model(25, 80);
    TerminalPainter painter(made_up_codes(), c.depth, [&](std::string_view s) { model.feed(std::string(s)); });
    Renderer renderer(GlyphSet::kAscii);
    const Frame card = test_card();
    renderer.render(card, painter);
    EXPECT_EQ(model.faults, std::vector<std::string>{});

    // Gathers the distinct looks. Checking each cell against the expected colour would not by
    // itself show that two pairs have not fallen together.
    std::set<std::tuple<int, int, bool, bool, bool>> looks;
    for (int i = 0; i < 128; ++i) {
      SCOPED_TRACE("attribute " + std::to_string(i));
      const ModelCell& cell = model.at(i / 80, i % 80);
      const int fore = i & 15, back = i >> 4;
      EXPECT_EQ(cell.glyph, 'A' + i % 26);
      EXPECT_EQ(cell.fore, ansi::terminal_colour(fore, c.depth));
      EXPECT_EQ(cell.back, ansi::terminal_colour(back, c.depth));
      EXPECT_EQ(cell.bold, ansi::bright_through_bold(fore, c.depth));
      // Without colours a background other than black can be shown only by reversing, so attribute
      // 16, black on blue, is reversed and attribute 15 is not.
      EXPECT_EQ(cell.reverse, c.depth == ansi::ColourDepth::kMonochrome && back != 0);
      looks.insert(cell.key());
    }
    // Colour terminals tell every pair apart; 8 colours through bold.
    if (c.depth != ansi::ColourDepth::kMonochrome) {
      EXPECT_EQ(looks.size(), 128u);
    }
  }
}

TEST(TerminalPainter, DirectColourIsTheVgaRgbEvenForBlack) {
  Model model(25, 80);
  TerminalPainter painter(made_up_codes(), ansi::ColourDepth::kDirect,
                          [&](std::string_view s) { model.feed(std::string(s)); });
  Renderer renderer(GlyphSet::kAscii);
  Frame f = test_card();
  renderer.render(f, painter);
  const Rgb black = vga_rgb(0), brown = vga_rgb(6);
  EXPECT_EQ(model.at(0, 0).fore, black.r << 16 | black.g << 8 | black.b);
  // 0 is black painted as a colour; -1 would mean that the cell was left in the terminal's own
  // background.
  EXPECT_EQ(model.at(0, 0).back, 0);
  EXPECT_EQ(model.at(0, 6).fore, brown.r << 16 | brown.g << 8 | brown.b);
}

// Packs as Model::feed does, so the result can be compared with a cell's colours directly.
int packed(Rgb c) { return c.r << 16 | c.g << 8 | c.b; }

// Attributes side by side on row 1, each after the one before it, so that
// every attribute that must end does.
TEST(TerminalPainter, MonochromeDisplayInBoldUnderlineReverseAndItsPhosphor) {
  struct Cell {
    uint8_t attr;
    bool shown;  // the character, or a blank
    bool bold, underline;
    int fore, back;  // levels: 0 black, 7 normal, 15 bright
  };
  // The order matters. 0x01 after 0x0F shows whether bold ends, and 0x07 after 0x01 whether
  // underline does. 0x71 and 0x1F have background bits but are expected light on black; just 0x70
  // and 0x78 are dark on light.
  const std::vector<Cell> cells{
      {0x07, true, false, false, 7, 0}, {0x0F, true, true, false, 15, 0}, {0x01, true, false, true, 7, 0},
      {0x07, true, false, false, 7, 0}, {0x70, true, false, false, 0, 7}, {0x00, false, false, false, 0, 0},
      {0x09, true, true, true, 15, 0},  {0x78, true, false, false, 0, 7}, {0x88, false, false, false, 0, 0},
      {0x71, true, false, true, 7, 0},  {0x1F, true, true, false, 15, 0}, {0x07, true, false, false, 7, 0},
  };
  struct Case {
    ansi::ColourDepth depth;
    Phosphor phosphor;
    const char* name;
  };
  for (const Case c : {Case{ansi::ColourDepth::kDirect, Phosphor::kGreen, "direct, green"},
                       Case{ansi::ColourDepth::kDirect, Phosphor::kAmber, "direct, amber"},
                       Case{ansi::ColourDepth::kCube256, Phosphor::kWhite, "256, white"},
                       Case{ansi::ColourDepth::kStandard16, Phosphor::kGreen, "16"},
                       Case{ansi::ColourDepth::kMonochrome, Phosphor::kGreen, "none"}}) {
    SCOPED_TRACE(c.name);
    // Renderer and painter are both given this same look, and the expected colours below are taken
    // from it too.
    const Look look = Look::of(kMda, c.phosphor);
    Model model(25, 80);
    TerminalPainter painter(
        made_up_codes(), c.depth, [&](std::string_view s) { model.feed(std::string(s)); }, look);
    Renderer renderer(GlyphSet::kAscii, look);
    Frame f;
    for (size_t i = 0; i < cells.size(); ++i) {
      // Row 1 starts at cell 80, so the first character is byte 160 of the page and its attribute
      // byte 161.
      f.page[(kScreenCols + i) * 2] = 'M';
      f.page[(kScreenCols + i) * 2 + 1] = cells[i].attr;
    }
    f.border = 1;  // no border on the monochrome display
    renderer.render(f, painter);
    EXPECT_EQ(model.faults, std::vector<std::string>{});
    // The 16-colour depth counts as without colours here: the monochrome display is then shown by
    // bold, underline and reverse in the terminal's own colours.
    const bool colours = c.depth == ansi::ColourDepth::kDirect || c.depth == ansi::ColourDepth::kCube256;
    const auto terminal = [&](int level) {
      // -1 is the model's mark for a colour that was not set.
      if (!colours) return -1;
      return c.depth == ansi::ColourDepth::kDirect ? packed(look.rgb(level)) : ansi::nearest_256_of(look.rgb(level));
    };
    for (size_t i = 0; i < cells.size(); ++i) {
      const Cell& e = cells[i];
      SCOPED_TRACE("attribute " + std::to_string(e.attr));
      const ModelCell& m = model.at(1, static_cast<int>(i));
      EXPECT_EQ(m.glyph, e.shown ? 'M' : ' ');
      EXPECT_EQ(m.bold, e.bold);
      EXPECT_EQ(m.underline, e.underline);
      EXPECT_EQ(m.fore, terminal(e.fore));
      EXPECT_EQ(m.back, terminal(e.back));
      EXPECT_EQ(m.reverse, !colours && e.back != 0) << "dark on light without colours";
    }
    EXPECT_EQ(model.at(0, 0).back, terminal(0)) << "blank in black";
    EXPECT_FALSE(model.at(0, 0).reverse);
  }
}

TEST(TerminalPainter, CursorHiddenWhileAFrameIsDrawnShownAtTheBiosCursorOnceDone) {
  // Five rows and twenty columns more than the page, which puts the page at row 2, column 10 with
  // a border around it.
  Model model(30, 100);
  std::vector<std::string> writes;
  TerminalPainter painter(made_up_codes(), ansi::ColourDepth::kCube256, [&](std::string_view s) {
    // Keeps each call apart, so that the test can tell what a single render sent.
    writes.emplace_back(s);
    model.feed(std::string(s));
  });
  // The painter and the renderer are each told the size, before the first frame, and the two must
  // agree.
  painter.set_size(30, 100);
  Renderer renderer(GlyphSet::kAscii);
  renderer.resize(30, 100);
  Frame f = test_card();
  renderer.render(f, painter);
  // One changed cell is enough to make this frame draw, so the cursor has to be hidden and shown
  // again around it.
  f.page[0] = 'Z';
  f.cursor = {24, 79};
  renderer.render(f, painter);
  f.cursor = {0, 0};  // the cursor alone moves: nothing drawn
  renderer.render(f, painter);
  f.cursor_lines = std::pair<uint8_t, uint8_t>{4, 7};  // overtyping: a block, then the underline again
  renderer.render(f, painter);
  f.cursor_lines.reset();
  renderer.render(f, painter);

  // One write for each of the five renders. It asserts rather than expects, because the lines
  // below index into the list.
  ASSERT_EQ(writes.size(), 5u);
  EXPECT_EQ(writes[3], "<block>");  // the cursor stays where it stands
  EXPECT_EQ(writes[4], "<shape>");
  for (const std::string& w : writes) {
    SCOPED_TRACE(w.substr(0, 40));
    EXPECT_FALSE(w.starts_with("<show>")) << "shown only once the frame is drawn";
  }
  EXPECT_TRUE(writes[0].starts_with("<hide>"));
  EXPECT_TRUE(writes[1].starts_with("<hide>"));
  // The card's cursor at 3, 4 is moved by the page's place at 2, 10, giving 5, 14. The move comes
  // before the show, so the cursor does not appear where the drawing ended.
  EXPECT_TRUE(writes[0].ends_with("<at 5 14><show><shape>"));
  EXPECT_TRUE(writes[1].ends_with("<at 26 89><show><shape>"));
  // The whole write is the move: with no cell changed there is no need to hide the cursor or to
  // set its shape again.
  EXPECT_EQ(writes[2], "<at 2 10>");
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The flag is stored with the glyph at the moment it is written, so this covers the border
      // as well as the page.
      EXPECT_FALSE(model.at(y, x).drawn_with_cursor_shown) << y << "," << x;
    }
  }
  EXPECT_EQ(model.at(2, 10).glyph, 'Z');
  EXPECT_EQ(model.at(0, 0).back, ansi::nearest_256(1)) << "the border";

  painter.give_back();
  EXPECT_TRUE(model.cursor_shown);
  EXPECT_FALSE(model.shaped);
  // Colours and styles must be back to the terminal's own, or what the shell prints next would
  // take on the last cell's look.
  EXPECT_EQ(model.pen.key(), ModelCell{}.key());
}

TEST(TerminalPainter, BottomRightCellLeftAloneWhereWritingItWouldScroll) {
  for (const bool scrolls : {false, true}) {
    SCOPED_TRACE(scrolls);
    // With no border the page's last cell is also the corner of the screen, the one place where
    // the setting matters.
    Model model(25, 80);
    TerminalCodes codes = made_up_codes();
    codes.last_cell_scrolls = scrolls;
    TerminalPainter painter(codes, ansi::ColourDepth::kCube256,
                            [&](std::string_view s) { model.feed(std::string(s)); });
    Renderer renderer(GlyphSet::kAscii);
    renderer.render(test_card(), painter);
    // Cell 1999 of the card is an 'X', as 1999 % 26 is 23. Where the corner scrolls it must keep
    // the model's initial blank, while the 'W' beside it is drawn either way.
    EXPECT_EQ(model.at(24, 79).glyph, scrolls ? ' ' : test_card().code(24, 79));
    EXPECT_EQ(model.at(24, 78).glyph, test_card().code(24, 78));
  }
}

TEST(TerminalPainter, LastScreenStaysWhereItWasShownWithTheShellBelow) {
  struct Case {
    int rows, cols;
    int top, left;
  };
  // The page is centred, with halves rounded down: 31 rows leave 6 over, so it starts at row 3,
  // while the single spare row and column of 26 by 81 leave it at 0, 0.
  for (const Case c : {Case{31, 100, 3, 10}, Case{25, 80, 0, 0}, Case{26, 81, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    Model model(c.rows, c.cols);
    TerminalPainter painter(made_up_codes(), ansi::ColourDepth::kCube256,
                            [&](std::string_view s) { model.feed(std::string(s)); });
    painter.set_size(c.rows, c.cols);
    Renderer renderer(GlyphSet::kAscii);
    renderer.resize(c.rows, c.cols);
    const Frame card = test_card();
    painter.scroll_away();
    painter.show();
    // The model notes a fault for each line feed on its bottom row, so the count is the number of
    // rows scrolled away.
    EXPECT_EQ(model.faults.size(), static_cast<size_t>(c.rows)) << "all that was shown, into the scroll-back";
    // Cleared so that the checks below count just the line feeds that come with the final screen.
    model.faults.clear();
    const int below = renderer.render_final(card, painter);
    EXPECT_EQ(below, c.top + 25);
    // On 25 rows the line below the page is row 25, one past the last, so a line feed must make
    // room for it. On 31 rows it is row 28 and can be reached without scrolling.
    painter.start_line(below);
    painter.give_back();
    // The model does not scroll: a line feed on the bottom row is noted.
    if (c.top + 25 < c.rows) {
      EXPECT_EQ(model.faults, std::vector<std::string>{});
      EXPECT_EQ(model.y, c.top + 25);
    } else {
      EXPECT_EQ(model.faults.size(), 1u) << "one line for the prompt";
    }
    EXPECT_EQ(model.x, 0);
    for (int row = 0; row < 25; ++row) {
      // Every seventh column is enough to show a page that is shifted, since neighbouring cells of
      // the card have different letters.
      for (int col = 0; col < 80; col += 7) {
        EXPECT_EQ(model.at(c.top + row, c.left + col).glyph, card.code(row, col)) << row << "," << col;
      }
    }
    // With rows to spare above the page, the corner belongs to the border, colour 1; otherwise it
    // is the card's first cell, with the background from its attribute.
    EXPECT_EQ(model.at(0, 0).back, c.top > 0 ? ansi::nearest_256(1) : ansi::nearest_256(card.attr(0, 0) >> 4));
    EXPECT_TRUE(model.cursor_shown);
  }
}

}  // namespace
}  // namespace vitrine
