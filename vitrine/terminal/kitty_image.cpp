#include "vitrine/terminal/internal/kitty_image.hpp"

#include <zlib.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vitrine {
namespace {

constexpr size_t kChunk = 4096;  // base64 bytes in one escape sequence, at most

// The part's pixels of the scaled picture as RGB bytes, row by row.
std::vector<uint8_t> rgb_of(const picture::Picture& p, picture::PixelRect rect, int scale) {
  std::vector<uint8_t> rgb(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 3);
  uint8_t* out = rgb.data();
  // The picture's column of each column of the part, divided out once.
  std::vector<int> column(static_cast<size_t>(rect.width));
  for (int x = 0; x < rect.width; ++x) column[static_cast<size_t>(x)] = (rect.x + x) / scale;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    if (y > rect.y && y / scale == (y - 1) / scale) {
      // The same line of the picture as the last.
      std::copy_n(out - rect.width * 3, rect.width * 3, out);
      out += rect.width * 3;
      continue;
    }
    const uint8_t* line = &p.pixels[static_cast<size_t>(y / scale) * static_cast<size_t>(p.width)];
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const Rgb c = p.palette[line[column[static_cast<size_t>(x - rect.x)]] & 15];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
    }
  }
  return rgb;
}

// zlib's stream of `data`, or nothing when that would not be smaller.
std::vector<uint8_t> compressed(const std::vector<uint8_t>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_SPEED) != Z_OK ||
      size >= data.size()) {
    return {};
  }
  packed.resize(size);
  return packed;
}

void append_base64(std::string& out, const std::vector<uint8_t>& data) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    const uint32_t n = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
    out += {kDigits[n >> 18], kDigits[n >> 12 & 63], kDigits[n >> 6 & 63], kDigits[n & 63]};
  }
  if (i + 1 == data.size()) {
    const uint32_t n = uint32_t{data[i]} << 16;
    out += {kDigits[n >> 18], kDigits[n >> 12 & 63], '=', '='};
  } else if (i + 2 == data.size()) {
    const uint32_t n = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8;
    out += {kDigits[n >> 18], kDigits[n >> 12 & 63], kDigits[n >> 6 & 63], '='};
  }
}

// The part's payload in base64, compressed where that is smaller; `keys`
// gains o=z when it is.
std::string payload_of(std::string& keys, const picture::Picture& p, picture::PixelRect rect, int scale) {
  const std::vector<uint8_t> rgb = rgb_of(p, rect, scale);
  const std::vector<uint8_t> packed = compressed(rgb);
  if (!packed.empty()) keys += ",o=z";
  std::string payload;
  append_base64(payload, packed.empty() ? rgb : packed);
  return payload;
}

// The command `keys` with the part's pixels as its payload, in chunks.
void append_command(std::string& out, std::string keys, const picture::Picture& p, picture::PixelRect rect, int scale) {
  const std::string payload = payload_of(keys, p, rect, scale);
  const std::string_view all = payload;
  for (size_t at = 0; at < all.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < all.size();
    out += "\x1b_G";
    if (at == 0) {
      out += keys;
      out += ',';
    }
    out += more ? "m=1;" : "m=0;";
    out += all.substr(at, kChunk);
    out += "\x1b\\";
  }
}

std::string size_keys(picture::PixelRect rect) {
  return "f=24,s=" + std::to_string(rect.width) + ",v=" + std::to_string(rect.height);
}

// Frame edits, each in one chunk: kitty takes an edit in chunks for a
// new image of the edit's size. A part whose payload is too long goes as
// strips of rows, or of columns once a row alone is too long.
void append_edit_pieces(std::string& out, const std::string& image, const picture::Picture& p, picture::PixelRect rect,
                        int scale) {
  std::string keys = "a=f,q=2,r=1,X=1," + image + ",x=" + std::to_string(rect.x) + ",y=" + std::to_string(rect.y) +
                     "," + size_keys(rect);
  const std::string payload = payload_of(keys, p, rect, scale);
  if (payload.size() <= kChunk) {
    out += "\x1b_G" + keys + ";" + payload + "\x1b\\";
    return;
  }
  const bool rows = rect.height > 1;
  const int length = rows ? rect.height : rect.width;
  const int pieces = std::min(length, static_cast<int>(payload.size() / kChunk) + 1);
  for (int i = 0; i < pieces; ++i) {
    const int from = length * i / pieces, to = length * (i + 1) / pieces;
    append_edit_pieces(out, image, p,
                       rows ? picture::PixelRect{rect.x, rect.y + from, rect.width, to - from}
                            : picture::PixelRect{rect.x + from, rect.y, to - from, rect.height},
                       scale);
  }
}

}  // namespace

void append_kitty_image(std::string& out, const picture::Picture& p, int scale, uint32_t id) {
  const picture::PixelRect all{0, 0, p.width * scale, p.height * scale};
  append_command(out, "a=T,q=2,C=1,i=" + std::to_string(id) + "," + size_keys(all), p, all, scale);
}

void append_kitty_edit(std::string& out, const picture::Picture& p, picture::PixelRect rect, int scale, uint32_t id) {
  append_kitty_edit(out, p, std::span(&rect, 1), scale, id);
}

void append_kitty_edit(std::string& out, const picture::Picture& p, std::span<const picture::PixelRect> parts,
                       int scale, uint32_t id) {
  const std::string image = "i=" + std::to_string(id);
  for (const picture::PixelRect& rect : parts) append_edit_pieces(out, image, p, rect, scale);
  out += "\x1b_Ga=a,q=2,c=1," + image + "\x1b\\";
}

void append_kitty_delete(std::string& out, uint32_t id) {
  out += "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\";
}

}  // namespace vitrine
