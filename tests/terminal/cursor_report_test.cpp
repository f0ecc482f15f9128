#include "vitrine/terminal/internal/cursor_report.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vitrine {
namespace {

TEST(CursorReport, FoundWhereverItStands) {
  struct Case {
    const char* name;
    std::string input;
    std::optional<ReportedPosition> at;
  };
  const Case cases[] = {
      {"narrow glyph", "\x1b[1;2R", ReportedPosition{1, 2}},
      {"wide glyph", "\x1b[1;3R", ReportedPosition{1, 3}},
      {"after typed keys", "ab\x1b[12;80R", ReportedPosition{12, 80}},
      {"after an arrow key", "\x1b[A\x1b[1;2R", ReportedPosition{1, 2}},
      {"incomplete", "\x1b[1;2", std::nullopt},
      {"no column", "\x1b[1R", std::nullopt},
      {"not a report", "\x1b[1;2H", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find_cursor_report(c.input), c.at);
  }
}

// What surrounds the answer was typed meanwhile and goes back to the program.
TEST(CursorReport, LocatedAmongTypedKeys) {
  const std::string input = "ab\x1b[1;3R\x1b[B";
  const auto found = locate_cursor_report(input);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->at, (ReportedPosition{1, 3}));
  EXPECT_EQ(input.substr(0, found->begin) + input.substr(found->end), "ab\x1b[B");
}

}  // namespace
}  // namespace vitrine
