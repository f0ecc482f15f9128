// A page as the text a person reads on it.
#include "vitrine/display/page_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vitrine {
namespace {

std::array<uint8_t, kPageBytes> blank_page() {
  std::array<uint8_t, kPageBytes> page{};
  for (int i = 0; i < kPageBytes; i += 2) page[static_cast<size_t>(i)] = ' ', page[static_cast<size_t>(i) + 1] = 7;
  return page;
}

TEST(PageText, CellsInTheirGlyphsAndRowsEndedByNewlines) {
  std::array<uint8_t, kPageBytes> page = blank_page();
  const auto put = [&](PcCell at, uint8_t code) { page[static_cast<size_t>(page_offset(at))] = code; };
  put({1, 1}, 0xC9);    // double top-left corner
  put({1, 2}, 0xCD);    // double horizontal line
  put({1, 80}, 0x0D);   // the PC's picture of code 13, not a carriage return
  put({2, 1}, 0x00);    // blank
  put({25, 80}, 0xFF);  // blank
  put({25, 79}, 'A');
  const std::string text = page_text(page);
  struct Case {
    PcCell from;
    int length;
    std::string text;
  };
  const Case cases[] = {
      {{1, 1}, 2, "\u2554\u2550"},
      {{1, 80}, 2, "\u266a "},  // on past column 80 onto row 2
      {{25, 79}, 5, "A "},      // nothing past the page's end
      {{0, 80}, 2, "\u2554"},   // nothing before it
      {{2, 1}, 1, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.row) + "," + std::to_string(c.from.col));
    EXPECT_EQ(cells_text(page, c.from, c.length), c.text);
  }
  EXPECT_EQ(text.substr(0, 7), "\u2554\u2550 ");
  size_t lines = 0;
  for (const char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 25u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "A \n");
}

}  // namespace
}  // namespace vitrine
