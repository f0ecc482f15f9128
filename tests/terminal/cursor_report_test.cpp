/*
 * Checks that a terminal's answers are picked out of input that may also hold typed keys. Cursor
 * positions are searched for directly in a string, while cursor style answers go through the
 * tokenizer and the answer collector, as a query's reply does. Input that is cut short must count
 * as no answer in both.
 */
#include "vitrine/terminal/internal/cursor_report.hpp"
#include "vitrine/terminal/internal/terminal_queries.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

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
  // The range is half open: here begin is 2 and end is 8, so cutting out the six bytes of the
  // report joins "ab" to the arrow key.
  EXPECT_EQ(input.substr(0, found->begin) + input.substr(found->end), "ab\x1b[B");
}

// The answer to DECRQSS for the cursor's style: found among typed keys
// and read for its style; a terminal that does not know it says so.
TEST(CursorReport, CursorStyleAnswers) {
  struct Case {
    const char* name;
    std::string input;
    std::string answer;  // what is found of the input, "" for nothing
    std::optional<int> style;
  };
  // Being found and having a style are separate: a refusal or another setting's answer is still
  // taken out of the input, but yields no style. The digit before $r does not decide, as both 0
  // and 1 come with a style here.
  const Case cases[] = {
      {"a steady block", "\x1bP1$r2 q\x1b\\", "\x1bP1$r2 q\x1b\\", 2},
      {"a blinking bar among keys", "a\x1bP1$r5 q\x1b\\\x1b[B", "\x1bP1$r5 q\x1b\\", 5},
      {"0 and 1 the other way round", "\x1bP0$r1 q\x1b\\", "\x1bP0$r1 q\x1b\\", 1},
      {"not known", "\x1bP0$r\x1b\\", "\x1bP0$r\x1b\\", std::nullopt},
      {"another setting's answer", "\x1bP1$r0m\x1b\\", "\x1bP1$r0m\x1b\\", std::nullopt},
      {"not ended yet", "\x1bP1$r2 q", "", std::nullopt},
      {"another control string", "\x1bP>|xterm\x1b\\", "", std::nullopt},
  };
  const TerminalQuery query = cursor_style_query();
  EXPECT_EQ(query.request, "\x1bP$q q\x1b\\");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Knows the one key sequence the cases type, the arrow after the blinking bar's answer.
    InputTokenizer input({{"\x1b[B", 0402}}, true);
    TerminalAnswers answers(std::span(&query, 1));
    input.feed(c.input, 0);
    while (std::optional<InputToken> token = input.next(0)) answers.take(std::move(*token));
    // Index 0 belongs to the only query passed in.
    const std::optional<std::string>& found = answers.answers[0];
    EXPECT_EQ(found.value_or(""), c.answer);
    // The style is read only from an answer that was found; without one, the expected style is
    // nullopt too.
    EXPECT_EQ(found ? cursor_style_in(*found) : std::nullopt, c.style);
  }
}

}  // namespace
}  // namespace vitrine
