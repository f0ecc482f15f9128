#include "vitrine/terminal/internal/kitty_image.hpp"

#include <zlib.h>

#include <string_view>
#include <vector>

namespace vitrine {
namespace {

constexpr size_t kChunk = 4096;  // base64 bytes in one escape sequence, at most

// The part's pixels as RGB bytes, row by row, scaled.
std::vector<uint8_t> rgb_of(const picture::Picture& p, picture::PixelRect rect, int scale) {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(rect.width * scale) * static_cast<size_t>(rect.height * scale) * 3);
  std::vector<uint8_t> line;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    line.clear();
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const Rgb c = p.rgb_at(x, y);
      for (int s = 0; s < scale; ++s) line.insert(line.end(), {c.r, c.g, c.b});
    }
    for (int s = 0; s < scale; ++s) rgb.insert(rgb.end(), line.begin(), line.end());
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

// The command `keys` with the part's pixels as its payload, in chunks.
void append_command(std::string& out, std::string keys, const picture::Picture& p, picture::PixelRect rect, int scale) {
  const std::vector<uint8_t> rgb = rgb_of(p, rect, scale);
  const std::vector<uint8_t> packed = compressed(rgb);
  if (!packed.empty()) keys += ",o=z";
  std::string payload;
  append_base64(payload, packed.empty() ? rgb : packed);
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

std::string size_keys(picture::PixelRect rect, int scale) {
  return "f=24,s=" + std::to_string(rect.width * scale) + ",v=" + std::to_string(rect.height * scale);
}

}  // namespace

void append_kitty_image(std::string& out, const picture::Picture& p, int scale, uint32_t id) {
  const picture::PixelRect all{0, 0, p.width, p.height};
  append_command(out, "a=T,q=2,C=1,i=" + std::to_string(id) + "," + size_keys(all, scale), p, all, scale);
}

void append_kitty_edit(std::string& out, const picture::Picture& p, picture::PixelRect rect, int scale, uint32_t id) {
  const std::string image = "i=" + std::to_string(id);
  append_command(out,
                 "a=f,q=2,r=1,X=1," + image + ",x=" + std::to_string(rect.x * scale) +
                     ",y=" + std::to_string(rect.y * scale) + "," + size_keys(rect, scale),
                 p, rect, scale);
  out += "\x1b_Ga=a,q=2,c=1," + image + "\x1b\\";
}

void append_kitty_delete(std::string& out, uint32_t id) {
  out += "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\";
}

}  // namespace vitrine
