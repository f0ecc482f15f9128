// A menu program on a pseudo-terminal whose other side plays a terminal:
// what the program asks at start-up and in what order, and how it takes
// answers no real terminal gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pty_child.hpp"
#include "tests/support/test_files.hpp"

namespace {

namespace fs = std::filesystem;

// What the played terminal answers, by the question's bytes; a question
// not listed is left unanswered.
using Answers = std::map<std::string, std::string>;

const Answers kXtermAsVt340{
    {"\x1b[c", "\x1b[?63;1;2;4;6;9;15;22c"},
    {"\x1b[6n", "\x1b[1;2R"},
    {"\x1bP$q q\x1b\\", "\x1bP1$r6 q\x1b\\"},
    {"\x1b[16t", "\x1b[6;16;8t"},
};

struct PtyRun {
  std::string out;  // all the program wrote to the terminal
  std::string err;  // its standard error
  int status = -1;  // its exit status, or 128 + the signal that ended it
  long max_rss_kb = 0;
};

// Runs the menu on a pty of 31 x 100 cells (`pixels` wide and high, as
// TIOCGWINSZ tells them), `environment` added, answering its questions
// from `answers` as they come. A moment after it has written `shown`,
// `first` is typed where given, then a moment later `ending` (again every
// moment), or `ending_signal` sent once; it is waited for.
PtyRun run_on_pty(const std::vector<std::string>& environment, const Answers& answers, const std::string& shown,
                  const std::string& ending, int ending_signal = 0, unsigned short pixels_x = 0,
                  unsigned short pixels_y = 0, std::string first = "") {
  const fs::path dir = vitrine::test::scratch_dir("answers_in_pty");
  const std::string err_file = (dir / "err").string();
  const auto [pid, master] = vitrine::test::start_on_pty({31, 100, pixels_x, pixels_y}, {VITRINE_MOUSE_MENU}, [&] {
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, STDERR_FILENO);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    for (const char* name : {"TMUX", "STY", "VITRINE_GRAPHICS", "TERM_PROGRAM", "KONSOLE_VERSION", "COLORTERM",
                             "MLTERM", "KITTY_WINDOW_ID", "XTERM_VERSION"})
      unsetenv(name);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
  });
  PtyRun run;
  std::map<std::string, size_t> answered;
  bool ended = false;
  std::optional<std::chrono::steady_clock::time_point> shown_at;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (const int got = vitrine::test::read_from_pty(master, run.out, 50); got < 0) {
      break;  // the program has ended
    } else if (got > 0) {
      if (!shown_at && run.out.find(shown) != std::string::npos) shown_at = std::chrono::steady_clock::now();
      // Answered in the order asked, as a terminal does.
      std::map<size_t, const std::string*> due;
      for (const auto& [question, answer] : answers) {
        size_t asked = 0;
        for (size_t at = run.out.find(question); at != std::string::npos; at = run.out.find(question, at + 1)) {
          if (++asked > answered[question]) due[at] = &answer;
        }
        answered[question] = asked;
      }
      for (const auto& [at, answer] : due) {
        if (write(master, answer->data(), answer->size()) < 0) break;
      }
    }
    // Typed again until it ends: the opening may take the first one.
    if (shown_at && std::chrono::steady_clock::now() - *shown_at > std::chrono::milliseconds(300)) {
      shown_at = std::chrono::steady_clock::now();
      if (!first.empty()) {
        if (write(master, first.data(), first.size()) < 0) break;
        first.clear();
        continue;
      }
      if (!ending_signal) {
        if (write(master, ending.data(), ending.size()) < 0) break;
      } else if (!ended) {
        kill(pid, ending_signal);
      }
      ended = true;
    }
    if (std::chrono::steady_clock::now() > give_up) {
      kill(pid, SIGKILL);
      ADD_FAILURE() << "the program did not end; it wrote " << run.out.size() << " bytes";
      break;
    }
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  close(master);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.max_rss_kb = usage.ru_maxrss;
  std::ifstream in(err_file);
  std::stringstream s;
  s << in.rdbuf();
  run.err = s.str();
  fs::remove_all(dir);
  return run;
}

// The menu, as the program draws it in cells.
constexpr const char* kMenuInCells = "Apples";
// Any sixel image.
constexpr const char* kSixel = "\x1bP0;1;0q";

// A terminal's answer is outside input: sizes beyond a real screen's give
// cells, not a crash or an allocation without bound.
TEST(AnswersInPty, SizesBeyondARealScreenGiveCells) {
  struct Case {
    const char* name;
    Answers answers;
    unsigned short pixels_x, pixels_y;
  };
  Answers kitty_huge_cell{{"\x1b[c", "\x1b[?62;c"},
                          {"\x1b[6n", "\x1b[1;2R"},
                          {"\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\", "\x1b_Gi=31;OK\x1b\\"},
                          {"\x1b[16t", "\x1b[6;999999;999999t"}};
  Answers sixel_no_cell = kXtermAsVt340;
  sixel_no_cell.erase("\x1b[16t");
  const Case cases[] = {
      {"kitty with a cell of 999999x999999", kitty_huge_cell, 0, 0},
      {"sixel in a window of 65535x65535 pixels", sixel_no_cell, 65535, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PtyRun run =
        run_on_pty({"VITRINE_GRAPHICS=auto"}, c.answers, kMenuInCells, "\x1b", 0, c.pixels_x, c.pixels_y);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("graphics: cells: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find(kSixel), std::string::npos) << "an image was drawn";
    EXPECT_LT(run.max_rss_kb, 400 * 1024) << "kB at most";
  }
}

// The largest sixel image xterm says it shows (maxGraphicSize) bounds the
// scale: 1600x1000 pixels would hold the picture at 2x, 1504x864.
TEST(AnswersInPty, TheLargestSixelImageTheTerminalTakesBoundsTheScale) {
  struct Case {
    const char* limit;  // the answer to XTSMGRAPHICS, none when empty
    const char* note;
  };
  const Case cases[] = {
      {"", "graphics: sixel at 2x"},
      {"\x1b[?2;0;1000;1000S", "graphics: sixel at 1x"},
      {"\x1b[?2;0;2000;2000S", "graphics: sixel at 2x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Answers answers = kXtermAsVt340;
    answers["\x1b[16t"] = "\x1b[6;32;16t";
    if (*c.limit) answers["\x1b[?2;1S"] = c.limit;
    const PtyRun run = run_on_pty({"VITRINE_GRAPHICS=auto"}, answers, kSixel, "\x1b");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
  }
}

// What is asked, and where: the cursor's style on the user's own screen
// (on the alternate one kitty answers for that screen), nothing that a
// multiplexer keeps as a title.
TEST(AnswersInPty, TheCursorStyleIsAskedBeforeTheAlternateScreenAndNoApcInAMultiplexer) {
  const PtyRun plain = run_on_pty({}, kXtermAsVt340, kSixel, "\x1b");
  EXPECT_EQ(plain.status, 0) << plain.err;
  const size_t style_asked = plain.out.find("\x1bP$q q\x1b\\");
  const size_t alternate = plain.out.find("\x1b[?1049h");
  ASSERT_NE(style_asked, std::string::npos);
  ASSERT_NE(alternate, std::string::npos);
  EXPECT_LT(style_asked, alternate);
  EXPECT_NE(plain.out.find("\x1b_G"), std::string::npos) << "kitty's query is asked outside a multiplexer";
  EXPECT_NE(plain.out.find("\x1b[6 q", alternate), std::string::npos) << "the style it answered is given back";

  for (const char* environment : {"TMUX=/tmp/tmux-0/default,1,0", "STY=1.pts-0.host", "TERM=screen-256color"}) {
    SCOPED_TRACE(environment);
    const PtyRun inside = run_on_pty({environment}, kXtermAsVt340, kMenuInCells, "\x1b");
    EXPECT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(inside.out.find("\x1b_"), std::string::npos) << "an APC string was sent";
    EXPECT_EQ(inside.out.find(kSixel), std::string::npos) << "pixels inside a multiplexer";
  }
}

// urxvt answers no DECRQSS, and its style 0 is a blinking block where its
// own is steady: it gets the steady block back.
TEST(AnswersInPty, UrxvtGetsItsSteadyBlockBack) {
  Answers urxvt{{"\x1b[c", "\x1b[?1;2c"}, {"\x1b[6n", "\x1b[1;2R"}};
  const PtyRun run = run_on_pty({"TERM=rxvt-unicode-256color"}, urxvt, kMenuInCells, "\x1b");
  EXPECT_EQ(run.status, 0) << run.err;
  const size_t back = run.out.rfind("\x1b[?1049l");
  ASSERT_NE(back, std::string::npos) << "the alternate screen was not left";
  EXPECT_NE(run.out.find("\x1b[2 q"), std::string::npos);
  EXPECT_EQ(run.out.find("\x1b[0 q"), std::string::npos) << "style 0 blinks in urxvt";
}

// Given --graphics or VITRINE_GRAPHICS, the choice is said however the
// program ends.
TEST(AnswersInPty, TheGraphicsLineIsSaidWhateverSignalEndsTheProgram) {
  struct Case {
    const char* name;
    int signal;
    const char* typed;
  };
  const Case cases[] = {
      {"Esc", 0, "\x1b"},     {"Ctrl-C", 0, "\x03"},    {"SIGTERM", SIGTERM, ""},
      {"SIGHUP", SIGHUP, ""}, {"SIGQUIT", SIGQUIT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PtyRun run = run_on_pty({"VITRINE_GRAPHICS=sixel"}, kXtermAsVt340, kSixel, c.typed, c.signal);
    EXPECT_NE(run.err.find("mouse_menu: graphics: sixel at 1x"), std::string::npos) << run.err;
  }
}

// Over the PC's pixels the mouse is reported in pixels where the terminal
// says it can (DECRQM 1016), a press and release choosing the item drawn
// under the pointer; in cells elsewhere; off again at the end.
TEST(AnswersInPty, TheMouseIsReportedInPixelsOverThePixels) {
  // "Pears" is the PC's cell (9, 34): with 8x16 cells the picture stands
  // from cell (1, 3), its margin 16 pixels; the report counts from 1.
  const std::string x = std::to_string(3 * 8 + 16 + 34 * 9 + 4 + 1), y = std::to_string(1 * 16 + 16 + 9 * 16 + 1);
  const std::string click = "\x1b[<0;" + x + ";" + y + "M\x1b[<0;" + x + ";" + y + "m";
  Answers answers = kXtermAsVt340;
  answers["\x1b[?1016$p"] = "\x1b[?1016;2$y";
  const PtyRun run = run_on_pty({}, answers, kSixel, click);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("choice 2"), std::string::npos)
      << "the click chose another item: " << run.out.substr(run.out.size() - 60);
  const size_t on = run.out.rfind("\x1b[?1016h");
  ASSERT_NE(on, std::string::npos) << "the mouse was not reported in pixels";
  EXPECT_NE(run.out.find("\x1b[?1016l", on), std::string::npos) << "left on in pixels";

  const PtyRun without = run_on_pty({}, kXtermAsVt340, kSixel, "\x1b");
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(without.out.find("\x1b[?1016h"), std::string::npos) << "asked of a terminal that does not have it";
}

// The sizes of the sixel images in `out`, from their raster attributes.
std::vector<std::pair<int, int>> sixel_sizes(const std::string& out) {
  std::vector<std::pair<int, int>> sizes;
  const std::string start = std::string(kSixel) + "\"1;1;";
  for (size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
    int width = 0, height = 0;
    if (std::sscanf(out.c_str() + at + start.size(), "%d;%d", &width, &height) == 2) sizes.emplace_back(width, height);
  }
  return sizes;
}

// A terminal is known by what it answers, with none of its environment
// (konsole over ssh, mlterm started with a cleared one, foot with TERM
// changed), and drawn as the table of known terminals says: konsole in
// sixel, its parts on whole cells and bands, or where it offered no sixel
// its kitty image whole again at each change; mlterm's and foot's sixel
// parts on whole cells. The same answers without
// the name draw as kitty and xterm do.
TEST(AnswersInPty, ATerminalNamedInItsAnswersIsDrawnAsItsRowSays) {
  const std::string kitty_query = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  const Answers kitty_like{{"\x1b[c", "\x1b[?62;c"},
                           {"\x1b[6n", "\x1b[1;2R"},
                           {kitty_query, "\x1b_Gi=31;OK\x1b\\"},
                           {"\x1b[16t", "\x1b[6;16;8t"}};
  Answers konsole = kitty_like;
  konsole["\x1b[>0q"] = "\x1bP>|Konsole 22.12.3\x1b\\";
  konsole["\x1b[>c"] = "\x1b[>1;115;0c";
  Answers kitty = kitty_like;
  kitty["\x1b[>0q"] = "\x1bP>|kitty(0.26.5)\x1b\\";
  const char* kKittyImage = "\x1b_Ga=T";
  const std::string down = "\x1b[B";

  const PtyRun as_konsole = run_on_pty({"VITRINE_GRAPHICS=auto"}, konsole, kKittyImage, "\x1b", 0, 0, 0, down);
  EXPECT_EQ(as_konsole.status, 0) << as_konsole.err;
  EXPECT_NE(
      as_konsole.err.find("graphics: kitty graphics at 1x: the terminal answered its query; Konsole, by its XTVERSION"),
      std::string::npos)
      << as_konsole.err;
  EXPECT_EQ(as_konsole.out.find("a=f"), std::string::npos) << "a frame edit was sent to konsole";
  size_t images = 0;
  for (size_t at = as_konsole.out.find(kKittyImage); at != std::string::npos;
       at = as_konsole.out.find(kKittyImage, at + 1))
    ++images;
  EXPECT_GE(images, 2u) << "Down did not send the image again";

  // konsole as it answers: sixel too, which costs a change's parts, not a whole image.
  Answers konsole_sixel = konsole;
  konsole_sixel["\x1b[c"] = "\x1b[?62;1;4c";
  const PtyRun in_sixel = run_on_pty({"VITRINE_GRAPHICS=auto"}, konsole_sixel, kSixel, "\x1b", 0, 0, 0, down);
  EXPECT_EQ(in_sixel.status, 0) << in_sixel.err;
  EXPECT_NE(in_sixel.err.find("graphics: sixel at 1x: the terminal's device attributes hold it, and its kitty "
                              "graphics take no frame edits; Konsole, by its XTVERSION"),
            std::string::npos)
      << in_sixel.err;
  EXPECT_EQ(in_sixel.out.find(kKittyImage), std::string::npos) << "a kitty image was sent";
  const std::vector<std::pair<int, int>> bands = sixel_sizes(in_sixel.out);
  ASSERT_GE(bands.size(), 2u) << "Down drew no part";
  for (const auto& [width, height] : bands) {
    EXPECT_EQ(width % 8, 0) << width << "x" << height << ": not whole cells across";
    EXPECT_EQ(height % 6, 0) << width << "x" << height << ": not whole bands";
  }

  const PtyRun as_kitty = run_on_pty({}, kitty, kKittyImage, "\x1b", 0, 0, 0, down);
  EXPECT_EQ(as_kitty.status, 0) << as_kitty.err;
  EXPECT_NE(as_kitty.out.find("a=f"), std::string::npos) << "kitty got no frame edit";

  // mlterm 3.9 answers no XTVERSION; its secondary attributes name it.
  // foot names itself, here in its 10x21 cells of a 12 pt font.
  Answers mlterm = kXtermAsVt340;
  mlterm["\x1b[>c"] = "\x1b[>24;279;0c";
  Answers foot = kXtermAsVt340;
  foot["\x1b[>0q"] = "\x1bP>|foot(1.13.1)\x1b\\";
  foot["\x1b[16t"] = "\x1b[6;21;10t";
  struct SixelCase {
    const char* name;
    Answers answers;
    const char* known;  // how the graphics line names it, null for none
    int cell_width, cell_height;
  };
  for (const SixelCase& c :
       {SixelCase{"mlterm", mlterm, "mlterm, by its secondary device attributes", 8, 16},
        SixelCase{"foot", foot, "foot, by its XTVERSION", 10, 21}, SixelCase{"xterm", kXtermAsVt340, nullptr, 8, 16}}) {
    SCOPED_TRACE(c.name);
    const bool whole = c.known != nullptr;
    const PtyRun run = run_on_pty({"VITRINE_GRAPHICS=auto"}, c.answers, kSixel, "\x1b", 0, 0, 0, down);
    EXPECT_EQ(run.status, 0) << run.err;
    if (whole) {
      EXPECT_NE(run.err.find(c.known), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err.find(", by its"), std::string::npos) << "taken for a terminal of the table: " << run.err;
    }
    const std::vector<std::pair<int, int>> sizes = sixel_sizes(run.out);
    ASSERT_GE(sizes.size(), 2u) << "Down drew no part";
    bool on_cells = true;
    for (size_t i = 1; i < sizes.size(); ++i)
      on_cells = on_cells && sizes[i].first % c.cell_width == 0 && sizes[i].second % c.cell_height == 0;
    EXPECT_EQ(on_cells, whole) << "the parts after the first image, in whole cells";
  }
}

}  // namespace
