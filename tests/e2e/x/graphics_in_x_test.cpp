// vitrine-demo drawing the PC's own pixels in real terminal emulators on a
// virtual X display: xterm as a VT340 (sixel), kitty (kitty graphics),
// mlterm, konsole, and foot in a Wayland compositor drawing into an X
// window, their screenshots held against the pictures of the headless PC's
// screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/headless_screen.hpp"
#include "vitrine/picture/screen_picture.hpp"
#include "vitrine/font/font_file.hpp"
#include "x_terminal.hpp"

namespace vitrine::test {
namespace {

using picture::Picture;

constexpr std::chrono::seconds kMenuTimeout{150};
constexpr std::chrono::seconds kKeyTimeout{20};
// How far from its place a compositor's pointer may reach: the cursor
// theme's default size.
constexpr int kPointerSprite = 24;

struct Terminal {
  const char* name;
  std::vector<std::string> command;  // the program to run follows
  std::vector<std::string> environment;
  int tolerance;  // per channel: sixel's colours are percentages
  const char* note;  // the graphics line: what is drawn, why, and who the terminal was taken for
  bool wayland;  // runs in a Wayland compositor on the display
  const char* graphics = "auto";  // what --graphics asks for
};

const Terminal kXterm{
    "xterm as a VT340",
    {"xterm", "-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256", "-geometry", "132x40+0+0", "-e"},
    {},
    2,
    "graphics: sixel at 1x: the terminal's device attributes hold it; XTerm, by its XTVERSION",
    false};
const Terminal kKitty{"kitty",
                      {"kitty", "--config", "NONE", "-o", "initial_window_width=1000", "-o",
                       "initial_window_height=640", "-o", "remember_window_size=no", "-o", "enable_audio_bell=no"},
                      {"LIBGL_ALWAYS_SOFTWARE=1"},
                      0,
                      "graphics: kitty graphics at 1x: the terminal answered its query; kitty, by its XTVERSION",
                      false};

const Terminal kMlterm{"mlterm",
                       {"mlterm", "-geometry", "132x40+0+0", "-e"},
                       {},
                       2,
                       "graphics: sixel at 1x: the terminal's device attributes hold it; mlterm, by its secondary "
                       "device attributes",
                       false};

// konsole answers the kitty query but takes no frame edits, and offers
// sixel: sixel, whose images it paints on whole bands, blanking their cells.
const Terminal kKonsole{"konsole",
                        {"konsole", "--nofork", "-e"},
                        {"QT_QPA_PLATFORM=xcb", "LIBGL_ALWAYS_SOFTWARE=1"},
                        2,
                        "graphics: sixel at 1x: the terminal's device attributes hold it, and its kitty graphics "
                        "take no frame edits; Konsole, by its XTVERSION",
                        false};
const Terminal kKonsoleSixel{"konsole, sixel asked", kKonsole.command, kKonsole.environment, 2,
                             "graphics: sixel at 1x, as asked; Konsole, by its XTVERSION", false, "sixel"};
// Its kitty graphics, asked for: the image whole at each change.
const Terminal kKonsoleKitty{"konsole, kitty graphics asked", kKonsole.command, kKonsole.environment, 2,
                             "graphics: kitty graphics at 1x, as asked; Konsole, by its XTVERSION", false, "kitty"};

// foot, fullscreen in weston, with its default configuration: 7x14 cells.
const Terminal kFoot{"foot",
                     {"foot", "--config=/dev/null"},
                     {},
                     2,
                     "graphics: sixel at 1x: the terminal's device attributes hold it; foot, by its XTVERSION",
                     true};

// A screen's picture as the PNG renderer draws it, with the cursor where
// the frame has one and without: the terminal may show either phase.
struct Expected {
  Picture with_cursor, without;
};

Expected expected_of(const Frame& frame) {
  static const std::vector<font::PsfFont> fonts = font::load_console_fonts(16);
  return {picture::screen_picture(frame.page, frame.border, fonts, Look(), frame.cursor),
          picture::screen_picture(frame.page, frame.border, fonts, Look())};
}

struct At {
  int x = 0, y = 0;
};

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Box;
bool inside(const Box& box, int x, int y);

// Whether the picture stands at `at`, within the tolerance, but for the
// pixels in `skip` (the picture's own).
bool matches_at(const Screenshot& shot, const Expected& e, At at, int tolerance, const Box* skip = nullptr) {
  for (int y = 0; y < e.without.height; ++y) {
    for (int x = 0; x < e.without.width; ++x) {
      if (skip && inside(*skip, x, y)) continue;
      const Rgb got = shot.at(at.x + x, at.y + y);
      if (!near(got, e.without.rgb_at(x, y), tolerance) && !near(got, e.with_cursor.rgb_at(x, y), tolerance)) {
        return false;
      }
    }
  }
  return true;
}

// Where the picture stands on the screenshot, pixel for pixel (within the
// tolerance): its telling pixels tried first at every place.
std::optional<At> find_picture(const Screenshot& shot, const Expected& e, int tolerance) {
  if (shot.width == 0) return std::nullopt;
  const Picture& p = e.without;
  std::vector<At> telling;
  for (int y = 0; y < p.height && telling.size() < 64; ++y) {
    for (int x = 0; x < p.width && telling.size() < 64; ++x) {
      if (p.at(x, y) != p.at(0, 0)) telling.push_back({x, y});
    }
  }
  for (int y = 0; y + p.height <= shot.height; ++y) {
    for (int x = 0; x + p.width <= shot.width; ++x) {
      bool maybe = near(shot.at(x, y), p.rgb_at(0, 0), tolerance);
      for (size_t i = 0; maybe && i < telling.size(); ++i) {
        maybe = near(shot.at(x + telling[i].x, y + telling[i].y), p.rgb_at(telling[i].x, telling[i].y), tolerance);
      }
      if (maybe && matches_at(shot, e, {x, y}, tolerance)) return At{x, y};
    }
  }
  return std::nullopt;
}

// Screenshots until one satisfies `done`; the last one taken.
Screenshot wait_for(const XTerminal& term, const std::function<bool(const Screenshot&)>& done,
                    std::chrono::seconds timeout, bool& met) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  Screenshot shot;
  do {
    shot = term.screenshot();
    if ((met = done(shot))) return shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  } while (std::chrono::steady_clock::now() < end);
  return shot;
}

// The part of the screenshot where the two frames' cells differ, the
// picture at `at`.
struct Box {
  int left, top, right, bottom;  // inclusive
};
bool inside(const Box& box, int x, int y) { return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom; }

Box changed_cells(const Frame& a, const Frame& b, At at) {
  const PictureGeometry g = Look().geometry();
  Box box{1 << 30, 1 << 30, -1, -1};
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      if (a.code(row, col) == b.code(row, col) && a.attr(row, col) == b.attr(row, col)) continue;
      box.left = std::min(box.left, at.x + g.margin + col * g.cell_width);
      box.right = std::max(box.right, at.x + g.margin + (col + 1) * g.cell_width - 1);
      box.top = std::min(box.top, at.y + g.margin + row * g.cell_height());
      box.bottom = std::max(box.bottom, at.y + g.margin + (row + 1) * g.cell_height() - 1);
    }
  }
  return box;
}

// The cursor's cell, which blinks on its own.
Box cursor_cell(const Frame& f, At at) {
  const PictureGeometry g = Look().geometry();
  const int x = at.x + g.margin + f.cursor.col * g.cell_width, y = at.y + g.margin + f.cursor.row * g.cell_height();
  return {x, y, x + g.cell_width - 1, y + g.cell_height() - 1};
}

// Pixels that differ between the screenshots outside the boxes.
int changed_outside(const Screenshot& a, const Screenshot& b, std::initializer_list<Box> boxes) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      bool in_one = false;
      for (const Box& box : boxes) in_one = in_one || inside(box, x, y);
      if (!in_one && a.at(x, y) != b.at(x, y)) ++n;
    }
  }
  return n;
}

// Odd pixels in the strips right of and below the picture, 16 pixels
// wide: going outward from the picture, its border colour (where the
// terminal's cells or whole-cell images continue it), then one background
// colour; anything else, or the border again beyond that background, is
// what the terminal painted of its images beyond the picture.
int odd_pixels_beside(const Screenshot& shot, const Picture& p, At at, int tolerance) {
  const Rgb border = p.rgb_at(0, 0);
  std::optional<Rgb> background;
  int n = 0;
  const auto line = [&](int x, int y, int dx, int dy) {
    bool beyond = false;
    for (int i = 0; i < 16 && x < shot.width && y < shot.height; ++i, x += dx, y += dy) {
      const Rgb got = shot.at(x, y);
      if (!beyond && near(got, border, tolerance)) continue;
      beyond = true;
      if (!background) background = got;
      if (!near(got, *background, tolerance)) ++n;
    }
  };
  for (int y = at.y; y < at.y + p.height + 16; ++y) line(at.x + p.width, y, 1, 0);
  for (int x = at.x; x < at.x + p.width; ++x) line(x, at.y + p.height, 0, 1);
  return n;
}

// Why the terminal cannot be tried here, or "".
std::string cannot_try(const Terminal& t) {
  const std::string missing = missing_x_programs(t.command, t.wayland);
  if (!missing.empty()) return "not installed: " + missing + " (scripts/setup x installs them)";
  try {
    font::find_console_fonts({});
  } catch (const font::FontError& e) {
    return e.what();
  }
  return "";
}

void menu_in_pixels(const Terminal& t) {
  if (const std::string why = cannot_try(t); !why.empty()) GTEST_SKIP() << why;
  const Frame menu = headless_screen({});
  const Frame second_item = headless_screen({Key::extended(80)});
  const Frame closing = headless_screen({Key::ordinary(27, 1)});
  const Expected menu_picture = expected_of(menu);
  const Expected second_picture = expected_of(second_item);
  Expected closing_picture = expected_of(closing);
  closing_picture.with_cursor = closing_picture.without;  // no cursor once it has ended

  XTerminal term(t.command, {VITRINE_DEMO, "--graphics", t.graphics}, t.environment, t.wayland);
  if (!term.unavailable().empty()) GTEST_SKIP() << term.unavailable();
  bool met = false;
  std::optional<At> at;
  const Screenshot before = wait_for(
      term, [&](const Screenshot& s) { return (at = find_picture(s, menu_picture, t.tolerance)).has_value(); },
      kMenuTimeout, met);
  ASSERT_TRUE(met) << "the main menu's picture was not shown; stderr: " << term.stderr_text()
                   << "; status: " << term.status().value_or(-1);

  term.key("Down");
  const Screenshot after = wait_for(
      term, [&](const Screenshot& s) { return matches_at(s, second_picture, *at, t.tolerance); }, kKeyTimeout, met);
  ASSERT_TRUE(met) << "the bar did not move to the second item";
  EXPECT_EQ(odd_pixels_beside(before, menu_picture.without, *at, t.tolerance), 0);
  EXPECT_EQ(odd_pixels_beside(after, menu_picture.without, *at, t.tolerance), 0);
  EXPECT_EQ(changed_outside(before, after, {changed_cells(menu, second_item, *at), cursor_cell(menu, *at)}), 0)
      << "pixels changed outside the bar's rows";

  term.key("Escape");
  const auto end = std::chrono::steady_clock::now() + kMenuTimeout;
  while (!term.status() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ASSERT_EQ(term.status(), 0) << term.stderr_text();
  EXPECT_NE(term.stderr_text().find(t.note), std::string::npos) << term.stderr_text();
  const std::string stty = term.stty_after();
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_TRUE(std::regex_search(stty, std::regex(std::string("(^|\\s)") + mode + "(\\s|$)"))) << stty;
  }
  wait_for(
      term, [&](const Screenshot& s) { return find_picture(s, closing_picture, t.tolerance).has_value(); }, kKeyTimeout,
      met);
  EXPECT_TRUE(met) << "the closing screen's picture was not left on the terminal";
}

// With the mouse on over the PC's pixels, a press at any pixel row of an
// item's PC row moves the bar there (the pointer's cell drawn inverted); a
// release on another row (the window's top) chooses nothing, a click
// chooses: the last item, Exit.
void clicks_in_pixels(const Terminal& t) {
  if (const std::string why = cannot_try(t); !why.empty()) GTEST_SKIP() << why;
  // The bar on each item of the main menu, Down after Down until it stays.
  std::vector<Frame> bar_on{headless_screen({})};
  for (std::vector<Key> downs{Key::extended(80)};; downs.push_back(Key::extended(80))) {
    Frame next = headless_screen(downs);
    if (next.page == bar_on.back().page || next.page == bar_on.front().page) break;
    bar_on.push_back(std::move(next));
  }
  ASSERT_GE(bar_on.size(), 2u);
  const PictureGeometry g = Look().geometry();
  const Box first_two = changed_cells(bar_on[0], bar_on[1], {0, 0});
  const int first_row = (first_two.top - g.margin) / g.cell_height();
  const int col = ((first_two.left + first_two.right) / 2 - g.margin) / g.cell_width;

  XTerminal term(t.command, {VITRINE_DEMO, "--mouse", "--graphics", "auto"}, t.environment, t.wayland);
  if (!term.unavailable().empty()) GTEST_SKIP() << term.unavailable();
  bool met = false;
  std::optional<At> at;
  const Expected menu = expected_of(bar_on[0]);
  wait_for(
      term, [&](const Screenshot& s) { return (at = find_picture(s, menu, t.tolerance)).has_value(); }, kMenuTimeout,
      met);
  ASSERT_TRUE(met) << "the main menu's picture was not shown; stderr: " << term.stderr_text();
  for (size_t item = 0; item < bar_on.size(); ++item) {
    const Expected expected = expected_of(bar_on[item]);
    const int row = first_row + static_cast<int>(item);
    for (const int dy : {0, 5, 10, 15}) {
      SCOPED_TRACE(testing::Message() << "item " << item << ", pixel row " << dy << " of its PC row");
      const int x = g.margin + col * g.cell_width + 4, y = g.margin + row * g.cell_height() + dy;
      term.pointer(at->x + x, at->y + y, "mousedown 1");
      // The pointer's cell, and where a compositor draws the pointer itself.
      const int sprite = t.wayland ? kPointerSprite : 0;
      const Box pointer{g.margin + col * g.cell_width - sprite, g.margin + row * g.cell_height() - sprite,
                        g.margin + (col + 1) * g.cell_width - 1 + sprite,
                        g.margin + (row + 1) * g.cell_height() - 1 + sprite};
      wait_for(
          term, [&](const Screenshot& s) { return matches_at(s, expected, *at, t.tolerance, &pointer); }, kKeyTimeout,
          met);
      ASSERT_TRUE(met) << "the bar is not on the item under the pointer";
      term.pointer(at->x + x, at->y + g.margin + (first_row - 1) * g.cell_height() + 8, "mouseup 1");
    }
  }
  term.pointer(at->x + g.margin + col * g.cell_width + 4,
               at->y + g.margin + (first_row + static_cast<int>(bar_on.size()) - 1) * g.cell_height() + 8,
               "click 1");
  const auto end = std::chrono::steady_clock::now() + kMenuTimeout;
  while (!term.status() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  EXPECT_EQ(term.status(), 0) << "the last item, Exit, was not chosen; stderr: " << term.stderr_text();
}

TEST(GraphicsInX, XtermAsAVt340DrawsTheMenuInSixel) { menu_in_pixels(kXterm); }

TEST(GraphicsInX, XtermAsAVt340TakesClicksOnThePixelsUnderThePointer) { clicks_in_pixels(kXterm); }

TEST(GraphicsInX, KittyTakesClicksOnThePixelsUnderThePointer) { clicks_in_pixels(kKitty); }

TEST(GraphicsInX, KittyDrawsTheMenuWithItsGraphics) { menu_in_pixels(kKitty); }

TEST(GraphicsInX, MltermDrawsTheMenuInSixel) { menu_in_pixels(kMlterm); }

TEST(GraphicsInX, KonsoleDrawsTheMenuInSixel) { menu_in_pixels(kKonsole); }

TEST(GraphicsInX, KonsoleDrawsTheMenuInSixelWhenAsked) { menu_in_pixels(kKonsoleSixel); }

TEST(GraphicsInX, KonsoleDrawsTheMenuWithWholeKittyImagesWhenAsked) { menu_in_pixels(kKonsoleKitty); }

TEST(GraphicsInX, FootInWestonDrawsTheMenuInSixel) { menu_in_pixels(kFoot); }

TEST(GraphicsInX, FootInWestonTakesClicksOnThePixelsUnderThePointer) { clicks_in_pixels(kFoot); }

}  // namespace
}  // namespace vitrine::test
