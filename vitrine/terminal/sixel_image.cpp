#include "vitrine/terminal/internal/sixel_image.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vitrine {
namespace {

void append_number(std::string& out, int n) { out += std::to_string(n); }

// A run of `count` of the same sixel character, repeated by count where
// that is shorter.
void append_run(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    append_number(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

int percent(uint8_t channel) { return (channel * 100 + 127) / 255; }

}  // namespace

void append_sixel(std::string& out, const picture::Picture& p, picture::PixelRect rect, int scale) {
  const int width = rect.width;
  const int height = rect.height;
  out += "\x1bP0;1;0q\"1;1;";
  append_number(out, width);
  out += ';';
  append_number(out, height);

  // The registers: the colour numbers this part uses.
  // Beyond the picture, its last column and row again.
  const int last_x = p.width - 1, last_y = p.height - 1;
  std::array<bool, 16> used{};
  for (int y = rect.y / scale; y <= std::min((rect.y + height - 1) / scale, last_y); ++y) {
    for (int x = rect.x / scale; x <= std::min((rect.x + width - 1) / scale, last_x); ++x) used[p.at(x, y) & 15] = true;
  }
  for (int c = 0; c < 16; ++c) {
    if (!used[static_cast<size_t>(c)]) continue;
    const Rgb rgb = p.palette[static_cast<size_t>(c)];
    out += '#';
    append_number(out, c);
    out += ";2;";
    append_number(out, percent(rgb.r));
    out += ';';
    append_number(out, percent(rgb.g));
    out += ';';
    append_number(out, percent(rgb.b));
  }

  // Each band: for every colour in it, a bit per pixel row of each column.
  std::vector<uint8_t> bits(static_cast<size_t>(16 * width), 0);
  std::vector<uint8_t> row(static_cast<size_t>(width));
  // The picture's column of each column of the part, divided out once.
  std::vector<int> column(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) column[static_cast<size_t>(x)] = std::min((rect.x + x) / scale, last_x);
  uint16_t present = 0xFFFF;  // the colours whose lines hold bits
  for (int top = 0; top < height; top += kSixelBand) {
    for (int c = 0; c < 16; ++c) {
      if (present & (1 << c)) std::fill_n(bits.begin() + c * width, width, uint8_t{0});
    }
    present = 0;
    for (int i = 0; i < kSixelBand && top + i < height; ++i) {
      const int sy = std::min((rect.y + top + i) / scale, last_y);
      const uint8_t* line = &p.pixels[static_cast<size_t>(sy) * static_cast<size_t>(p.width)];
      for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = line[column[static_cast<size_t>(x)]] & 15;
      const auto bit = static_cast<uint8_t>(1 << i);
      for (int x = 0; x < width; ++x) {
        const uint8_t c = row[static_cast<size_t>(x)];
        bits[static_cast<size_t>(c * width + x)] |= bit;
        present |= static_cast<uint16_t>(1 << c);
      }
    }
    if (top > 0) out += '-';
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!(present & (1 << c))) continue;
      if (!first) out += '$';
      first = false;
      out += '#';
      append_number(out, c);
      const uint8_t* line = &bits[static_cast<size_t>(c * width)];
      int end = width;
      while (end > 0 && line[end - 1] == 0) --end;  // nothing to paint at the end of the line
      for (int x = 0; x < end;) {
        int n = 1;
        while (x + n < end && line[x + n] == line[x]) ++n;
        append_run(out, static_cast<char>('?' + line[x]), n);
        x += n;
      }
    }
  }
  out += "\x1b\\";
}

}  // namespace vitrine
