#include "vitrine/dialog/internal/message_layout.hpp"

#include <algorithm>
#include <utility>

#include "vitrine/machine/text_screen.hpp"

namespace vitrine::dialog {
namespace {

// The text's lines as given, "\r\n" read as "\n".
std::vector<std::string_view> paragraphs(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) return out;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int width) {
  const size_t w = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  for (std::string_view para : paragraphs(text)) {
    std::string line;
    bool any = false;  // a line started for this paragraph
    while (!para.empty()) {
      const size_t start = para.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      para.remove_prefix(start);
      std::string_view word = para.substr(0, para.find(' '));
      para.remove_prefix(word.size());
      if (!line.empty() && line.size() + 1 + word.size() <= w) {
        line += ' ';
        line += word;
        continue;
      }
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      while (word.size() > w) {
        lines.emplace_back(word.substr(0, w));
        word.remove_prefix(w);
      }
      line = word;
      any = true;
    }
    if (!line.empty() || !any) lines.push_back(line);
  }
  return lines;
}

int longest_line(std::string_view text) {
  size_t longest = 0;
  for (std::string_view para : paragraphs(text)) longest = std::max(longest, para.size());
  return static_cast<int>(std::min<size_t>(longest, kScreenCols * 1000));
}

MessageLayout layout_message(std::string_view title, std::string_view text, const std::vector<std::string>& buttons,
                             int width) {
  MessageLayout m;
  for (const std::string& label : buttons) {
    if (!m.buttons.empty()) m.buttons += "  ";
    m.button_cols.push_back(static_cast<int>(m.buttons.size()));
    m.button_widths.push_back(static_cast<int>(label.size()) + 4);
    m.buttons += "[ " + label + " ]";
  }
  const int buttons_width = static_cast<int>(std::min<size_t>(m.buttons.size(), kScreenCols * 1000));
  const int title_width = static_cast<int>(std::min<size_t>(title.size(), kScreenCols * 1000));
  int text_width = width - 4;
  if (width <= 0) {
    // The title keeps a frame cell or more each side of it.
    text_width = std::max({std::min(longest_line(text), kWidestLine), buttons_width, title_width + 2, 1});
  }
  m.cols = text_width + 4;
  m.lines = wrap_text(text, text_width);
  m.rows = static_cast<int>(std::min<size_t>(m.lines.size(), kScreenRows * 1000)) + 5;
  // Centred, then moved so that the shadow (one row below, two columns to
  // the right) stays on the screen too.
  m.row = std::max(1, std::min((kScreenRows - m.rows) / 2 + 1, kScreenRows - m.rows));
  m.col = std::max(1, std::min((kScreenCols - m.cols) / 2 + 1, kScreenCols - m.cols - 1));
  // Centred as the menus centre their items: on the frames' outer edges.
  m.buttons_col = (m.col + m.col + m.cols) / 2 - buttons_width / 2;
  for (int& c : m.button_cols) c += m.buttons_col;
  return m;
}

}  // namespace vitrine::dialog
