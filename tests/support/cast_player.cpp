#include "tests/support/cast_player.hpp"

#include <charconv>
#include <stdexcept>

namespace vitrine::recording_test {
namespace {

std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  size_t i = 0;
  while (true) {
    const size_t end = std::min(params.find(';', i), params.size());
    int n = -1;  // empty: default
    if (end > i) std::from_chars(params.data() + i, params.data() + end, n);
    out.push_back(n);
    if (end == params.size()) break;
    i = end + 1;
  }
  return out;
}

}  // namespace

Cast read_cast(std::string_view text) {
  Cast cast;
  size_t line_no = 0;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find('\n', i), text.size());
    const std::string_view line = text.substr(i, end - i);
    i = end + 1;
    ++line_no;
    const auto bad = [line_no](const std::string& why) {
      throw std::runtime_error("line " + std::to_string(line_no) + ": " + why);
    };
    JsonValue v;
    try {
      v = parse_json(line);
    } catch (const std::exception& e) {
      bad(e.what());
    }
    if (line_no == 1) {
      if (!v.is_object()) bad("the header is not an object");
      cast.header = std::move(v);
      continue;
    }
    if (!v.is_array() || v.array().size() != 3 || !v.array()[0].is_number() || !v.array()[1].is_string() ||
        !v.array()[2].is_string()) {
      bad("not an event [time, type, data]");
    }
    cast.events.push_back({v.array()[0].number(), v.array()[1].string(), v.array()[2].string()});
  }
  if (line_no == 0) throw std::runtime_error("empty recording");
  return cast;
}

TerminalModel::TerminalModel(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}

void TerminalModel::problem(std::string what) {
  if (problems_.size() < 20) problems_.push_back(std::move(what));
}

void TerminalModel::feed(std::string_view bytes) {
  std::string s = partial_ + std::string(bytes);
  partial_.clear();
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0x1B) {
      if (i + 1 >= s.size()) {
        partial_ = s.substr(i);
        return;
      }
      if (s[i + 1] != '[') {
        problem("escape other than CSI");
        i += 2;
        continue;
      }
      size_t j = i + 2;
      const bool private_mode = j < s.size() && s[j] == '?';
      if (private_mode) ++j;
      const size_t params = j;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) ++j;
      if (j == s.size()) {
        partial_ = s.substr(i);
        return;
      }
      control_sequence(std::string_view(s).substr(params, j - params), s[j], private_mode);
      i = j + 1;
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      problem("control code " + std::to_string(c));
      ++i;
      continue;
    }
    int more = 0;
    char32_t ch = c;
    if (c >= 0xF0) {
      ch = c & 0x07, more = 3;
    } else if (c >= 0xE0) {
      ch = c & 0x0F, more = 2;
    } else if (c >= 0xC0) {
      ch = c & 0x1F, more = 1;
    } else if (c >= 0x80) {
      problem("stray UTF-8 continuation byte");
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(more) >= s.size() && more > 0) {
      partial_ = s.substr(i);
      return;
    }
    for (int k = 1; k <= more; ++k) ch = ch << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(more) + 1;
    if (ch >= 0x80 && ch < 0xA0) {
      problem("C1 control code");
      continue;
    }
    print(ch);
  }
}

void TerminalModel::control_sequence(std::string_view params, char final, bool private_mode) {
  if (private_mode) {
    if (params == "25" && (final == 'h' || final == 'l')) {
      cursor_visible_ = final == 'h';
    } else {
      problem("private mode " + std::string(params) + final);
    }
    return;
  }
  switch (final) {
    case 'H': {
      const std::vector<int> n = numbers(params);
      const int row = n.size() > 0 && n[0] > 0 ? n[0] : 1;
      const int col = n.size() > 1 && n[1] > 0 ? n[1] : 1;
      if (n.size() > 2 || row > rows_ || col > cols_) problem("cursor position " + std::string(params));
      y_ = std::min(row, rows_) - 1;
      x_ = std::min(col, cols_) - 1;
      wrap_pending_ = false;
      return;
    }
    case 'J':
      if (params != "2") problem("erase " + std::string(params));
      for (Cell& cell : cells_) cell = Cell{U' ', fore_, back_};
      return;
    case 'm':
      sgr(params);
      return;
    default:
      problem(std::string("control sequence ") + std::string(params) + final);
  }
}

void TerminalModel::sgr(std::string_view params) {
  const std::vector<int> n = numbers(params);
  for (size_t i = 0; i < n.size(); ++i) {
    if (n[i] <= 0) {
      fore_.reset();
      back_.reset();
      bold_ = underline_ = false;
    } else if (n[i] == 1) {
      bold_ = true;
    } else if (n[i] == 4) {
      underline_ = true;
    } else if ((n[i] == 38 || n[i] == 48) && i + 4 < n.size() && n[i + 1] == 2) {
      const Rgb rgb{static_cast<uint8_t>(n[i + 2]), static_cast<uint8_t>(n[i + 3]), static_cast<uint8_t>(n[i + 4])};
      (n[i] == 38 ? fore_ : back_) = rgb;
      i += 4;
    } else {
      problem("SGR " + std::string(params));
      return;
    }
  }
}

void TerminalModel::print(char32_t ch) {
  if (wrap_pending_) {
    wrap_pending_ = false;
    x_ = 0;
    if (++y_ == rows_) {
      problem("the screen scrolled");
      y_ = rows_ - 1;
    }
  }
  cells_[static_cast<size_t>(y_ * cols_ + x_)] = Cell{ch, fore_, back_, bold_, underline_};
  if (x_ + 1 == cols_) {
    wrap_pending_ = true;
  } else {
    ++x_;
  }
}

}  // namespace vitrine::recording_test
