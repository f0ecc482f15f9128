// The sixel and kitty images of a part of the PC's picture, decoded back
// by small decoders of the two protocols: the part's pixels, at its scale,
// and nothing outside it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/terminal/internal/kitty_image.hpp"
#include "vitrine/terminal/internal/sixel_image.hpp"

namespace vitrine {
namespace {

using picture::Picture;
using picture::PixelRect;

// A picture in which neighbouring pixels mostly differ, with long runs of
// one colour in its lower half.
Picture test_picture(int width = 64, int height = 40) {
  // The pixels are one colour number each, stored row by row. In the upper half a step to the
  // right adds 7 + y modulo 16: at y = 2, x = 3 gives 33 % 16 = 1 and x = 4 gives 42 % 16 = 10.
  // Row 9 is the exception, where the step is 16 and the row has one colour. A height of 1 has no
  // upper half, so the 1x1 picture is the single colour 0.
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.pixels.push_back(static_cast<uint8_t>(y < height / 2 ? (x * 7 + y * 3 + x * y) % 16 : (x / 10 + y / 6) % 3));
    }
  }
  return p;
}

// Both vectors run row by row and hold width * height entries. A pixel that was not painted keeps
// a default Rgb, so `painted` is what tells a hole from a painted pixel. at() does not check its
// arguments.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<Rgb> rgb;
  std::vector<int> painted;  // times each pixel was painted
  Rgb at(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

// Reads decimal digits from s[i] on and leaves i at the first byte that is not one. Without a
// digit it returns 0 and i stays put, so a missing number is caught by the caller's check of the
// next byte or value.
int number(std::string_view s, size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  return n;
}

// What a terminal draws of one sixel image that paints with its own
// registers; a failure where the image is malformed.
Decoded decode_sixel(std::string_view s) {
  Decoded d;
  // The 1 in 0;1;0 leaves unpainted pixels as they were on the terminal, and "1;1; is the raster
  // attribute with square pixels, followed by the width and height.
  const std::string_view open = "\x1bP0;1;0q\"1;1;";
  EXPECT_TRUE(s.starts_with(open));
  EXPECT_TRUE(s.ends_with("\x1b\\"));
  // The expectations above do not end the function, and ASSERT cannot be used in one that returns
  // a value. The empty result has width 0, which the caller's ASSERT_EQ on the width then stops
  // at.
  if (!s.starts_with(open) || !s.ends_with("\x1b\\")) return d;
  size_t i = open.size();
  d.width = number(s, i);
  EXPECT_EQ(s[i++], ';');
  d.height = number(s, i);
  d.rgb.assign(static_cast<size_t>(d.width * d.height), Rgb{});
  d.painted.assign(d.rgb.size(), 0);
  std::map<int, Rgb> registers;
  Rgb pen;
  int x = 0, band = 0;
  // A sixel byte is '?' plus six bits for one column of the band, the lowest bit at the top: 'A' -
  // '?' is 2, the second row, and '~' - '?' is 63, all six. x moves on for '?' too, which paints
  // nothing.
  auto paint = [&](char c, int count) {
    const int bits = c - '?';
    for (int k = 0; k < count; ++k, ++x) {
      for (int b = 0; b < 6; ++b) {
        if (!(bits & (1 << b))) continue;
        const int y = band * 6 + b;
        EXPECT_TRUE(x < d.width && y < d.height) << "paints outside the image at " << x << "," << y;
        // The last band may reach below the image: with height 11, band 1 covers rows 6 to 11 and
        // bit 5 must be clear. Skipping the pixel keeps the write inside the vectors after the
        // failure is noted.
        if (x >= d.width || y >= d.height) continue;
        d.rgb[static_cast<size_t>(y * d.width + x)] = pen;
        ++d.painted[static_cast<size_t>(y * d.width + x)];
      }
    }
  };
  const size_t end = s.size() - 2;
  while (i < end) {
    const char c = s[i++];
    if (c == '#') {
      const int n = number(s, i);
      // "#n;2;r;g;b" defines a register and a plain "#n" selects it. Here a definition leaves the
      // pen alone, so the image has to select the register as well before it paints.
      if (s[i] == ';') {
        ++i;
        EXPECT_EQ(number(s, i), 2) << "colours in RGB";
        int v[3];
        for (int& channel : v) {
          EXPECT_EQ(s[i++], ';');
          channel = number(s, i);
          EXPECT_LE(channel, 100);
        }
        // Turns percent into 0-255, rounded: 67 gives 17135 / 100 = 171 and 33 gives 84. Whole
        // percents lie 2.55 levels apart, so a colour does not always come back exactly.
        auto level = [](int pc) { return static_cast<uint8_t>((pc * 255 + 50) / 100); };
        registers[n] = Rgb{level(v[0]), level(v[1]), level(v[2])};
      } else {
        EXPECT_TRUE(registers.count(n)) << "register " << n << " used before it is defined";
        pen = registers[n];
      }
    } else if (c == '!') {
      // A repeat: "!10~" paints ten full columns.
      const int count = number(s, i);
      paint(s[i++], count);
    } else if (c == '$') {
      // Back to the left edge of the same band, so that another colour can fill in the pixels the
      // earlier ones left.
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      paint(c, 1);
    } else {
      ADD_FAILURE() << "unexpected byte " << int(c) << " in the image";
      return d;
    }
  }
  return d;
}

// For a command sent in chunks the keys of its chunks are merged, a later value replacing an
// earlier one, and `data` is set once the last chunk is in.
struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::vector<uint8_t> data;  // the payload, decoded and inflated
};

// Collects six bits per digit and puts out a byte as soon as eight are there. "TW" is 19 and 22:
// 19 << 6 | 22 = 1238, and 1238 >> 4 = 77, 'M', with four bits kept for the next byte. Bits
// shifted out at the top of acc were already put out, and those left over at the end are padding.
std::vector<uint8_t> from_base64(std::string_view s) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (const char c : s) {
    if (c == '=') break;
    const std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const size_t v = digits.find(c);
    EXPECT_NE(v, digits.npos) << "not base64: " << c;
    acc = acc << 6 | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits & 255));
    }
  }
  return out;
}

// The graphics commands in `s`, their chunks joined; a failure where
// anything else is in it or a chunk is too long.
std::vector<KittyCommand> decode_kitty(std::string_view s) {
  std::vector<KittyCommand> commands;
  std::string payload;
  bool more = false;
  while (!s.empty()) {
    EXPECT_TRUE(s.starts_with("\x1b_G")) << "not a graphics command: " << s.substr(0, 20);
    const size_t end = s.find("\x1b\\");
    // Without a start or an end there is no telling where the next command begins, so decoding
    // stops here.
    if (!s.starts_with("\x1b_G") || end == s.npos) break;
    const std::string_view body = s.substr(3, end - 3);
    s.remove_prefix(end + 2);
    const size_t semi = body.find(';');
    // A body without ';' has npos for semi, which makes the whole body keys and the data empty, as
    // in a command that carries no pixels.
    const std::string_view keys = body.substr(0, semi);
    const std::string_view data = semi == body.npos ? std::string_view() : body.substr(semi + 1);
    EXPECT_LE(data.size(), 4096u);
    // After a chunk with m=1 the next one belongs to the same command, otherwise a new command
    // begins.
    if (!more) commands.emplace_back();
    KittyCommand& c = commands.back();
    for (size_t at = 0; at < keys.size();) {
      // The last pair has no comma after it. Its end is then keys.size(), and `at` moves one past
      // that, which ends the loop.
      const size_t comma = std::min(keys.find(',', at), keys.size());
      const std::string_view pair = keys.substr(at, comma - at);
      const size_t eq = pair.find('=');
      c.keys[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
      at = comma + 1;
    }
    payload += data;
    // Since the keys are merged, the last chunk must say m=0 itself: if it left m out, the 1 of
    // the chunk before would stand and the check after the loop would fail.
    more = c.keys["m"] == "1";
    if (more) continue;
    // The chunks are joined before decoding because the base64 runs on across them, and a '='
    // inside would end the decoding early.
    c.data = from_base64(payload);
    payload.clear();
    if (c.keys.count("o")) {
      EXPECT_EQ(c.keys["o"], "z");
      // s and v are the width and height, at three bytes a pixel. The buffer has exactly that
      // size, so data that inflates to more makes uncompress fail, and data that inflates to less
      // is cut to its true size for the tests to compare.
      uLongf size = static_cast<uLongf>(std::stoi(c.keys["s"]) * std::stoi(c.keys["v"]) * 3);
      std::vector<uint8_t> raw(size);
      EXPECT_EQ(uncompress(raw.data(), &size, c.data.data(), static_cast<uLong>(c.data.size())), Z_OK);
      raw.resize(size);
      c.data = raw;
    }
  }
  EXPECT_FALSE(more) << "the last chunk says more follow";
  return commands;
}

// The rectangle is in pixels of the scaled image, not of the picture. {7, 5, 13, 11} at 2x starts
// in the second half of picture column 7 / 2 = 3 and of row 5 / 2 = 2, so a part may begin in the
// middle of an enlarged pixel.
struct Part {
  const char* name;
  PixelRect rect;
  int scale;
};

// None of the heights 11, 1, 20 and 40 is a multiple of six, so each sixel image of these parts
// ends in a band used in part.
const Part kParts[] = {
    {"an odd part at 1x", {7, 5, 13, 11}, 1},       {"an odd part at 2x", {7, 5, 13, 11}, 2},
    {"one pixel at 3x", {63, 39, 1, 1}, 3},         {"runs of one colour at 2x", {0, 20, 64, 20}, 2},
    {"the whole picture at 1x", {0, 0, 64, 40}, 1},
};

TEST(SixelImage, DecodesToThePartsPixelsEachPaintedOnce) {
  const Picture picture = test_picture();
  for (const Part& part : kParts) {
    SCOPED_TRACE(part.name);
    std::string out;
    append_sixel(out, picture, part.rect, part.scale);
    const Decoded d = decode_sixel(out);
    ASSERT_EQ(d.width, part.rect.width);
    ASSERT_EQ(d.height, part.rect.height);
    int wrong = 0;
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        const Rgb want = picture.rgb_at((part.rect.x + x) / part.scale, (part.rect.y + y) / part.scale);
        const Rgb got = d.at(x, y);
        // The tolerance is for the trip through whole percents: a level of 170 is 66.7 percent,
        // goes out as 67 and comes back as 171.
        const bool close =
            std::abs(want.r - got.r) <= 2 && std::abs(want.g - got.g) <= 2 && std::abs(want.b - got.b) <= 2;
        // A count of 0 is a hole, and 2 or more means that colours were painted over each other.
        // The faults are summed so that one bad image gives one failure and not thousands.
        if (!close || d.painted[static_cast<size_t>(y * d.width + x)] != 1) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SixelImage, DefinesOnlyTheColoursThePartUses) {
  Picture picture = test_picture(8, 8);
  std::fill(picture.pixels.begin(), picture.pixels.end(), uint8_t{1});
  picture.pixels[0] = 14;
  std::string out;
  append_sixel(out, picture, {0, 0, 8, 8}, 1);
  // The register numbers are the PC's colour numbers, and the levels are in percent.
  EXPECT_NE(out.find("#1;2;0;0;67"), std::string::npos) << out;
  EXPECT_NE(out.find("#14;2;100;100;33"), std::string::npos) << out;
  // The search starts six characters on, past "#14;2;" itself, whose own ";2;" would match
  // otherwise.
  EXPECT_EQ(out.find(";2;", out.find("#14;2;") + 6), std::string::npos) << "a third colour defined: " << out;
}

// Each piece of an edit in one chunk (kitty takes a chunked edit for a new
// image), the pieces together the part exactly.
TEST(KittyImage, AnEditReplacesOnlyThePartInPlaceAndShowsIt) {
  Picture noise = test_picture(200, 100);
  uint32_t seed = 7;
  // A linear congruential generator with a fixed seed, so each run has the same noise: from 7 the
  // first state is 3429651764, and bits 16 to 19 of it give colour 12. The unsigned arithmetic
  // wraps by design, and the bits are taken from higher up because the lowest ones repeat after a
  // few steps.
  for (uint8_t& c : noise.pixels) c = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16 & 15);
  struct Case {
    const char* name;
    // A reference, so `noise` and `picture` have to outlive the list of cases.
    const Picture& picture;
    Part part;
  };
  std::vector<Case> cases;
  const Picture picture = test_picture();
  for (const Part& part : kParts) cases.push_back({part.name, picture, part});
  // The part covers 198 x 97 picture pixels of four random bits, about 9600 bytes even when well
  // packed, while 4096 base64 digits hold 3072. It therefore cannot go out as one edit.
  cases.push_back({"noise at 3x, in pieces", noise, {"", {5, 7, 590, 290}, 3}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelRect rect = c.part.rect;
    const int scale = c.part.scale;
    std::string out;
    append_kitty_edit(out, c.picture, rect, scale, 7);
    EXPECT_EQ(out.find("m=1"), std::string::npos) << "an edit in chunks";
    const std::vector<KittyCommand> commands = decode_kitty(out);
    ASSERT_GE(commands.size(), 2u);
    std::vector<int> times(static_cast<size_t>(rect.width * rect.height));
    int wrong = 0;
    // The last command is left out here, as it shows the frame and carries no pixels.
    for (size_t i = 0; i + 1 < commands.size(); ++i) {
      std::map<std::string, std::string> keys = commands[i].keys;
      EXPECT_EQ(keys["a"], "f");
      EXPECT_EQ(keys["i"], "7");
      EXPECT_EQ(keys["r"], "1") << "the frame shown is edited";
      EXPECT_EQ(keys["X"], "1") << "replaced, not blended";
      EXPECT_EQ(keys["q"], "2") << "no replies";
      EXPECT_EQ(keys["f"], "24");
      const int x0 = std::stoi(keys["x"]), y0 = std::stoi(keys["y"]);
      const int width = std::stoi(keys["s"]), height = std::stoi(keys["v"]);
      ASSERT_EQ(commands[i].data.size(), static_cast<size_t>(width * height * 3));
      for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
          const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
          // An ASSERT, because the index into `times` on the next line holds only for pixels
          // inside the part.
          ASSERT_TRUE(inside) << x << "," << y << " is outside the part";
          ++times[static_cast<size_t>((y - rect.y) * rect.width + (x - rect.x))];
          const Rgb want = c.picture.rgb_at(x / scale, y / scale);
          // The payload starts at the edit's own corner (x0, y0), while x and y count from the
          // corner of the image. The bytes are compared exactly, since RGB is sent here without
          // rounding.
          const uint8_t* got = &commands[i].data[static_cast<size_t>(((y - y0) * width + (x - x0)) * 3)];
          if (got[0] != want.r || got[1] != want.g || got[2] != want.b) ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // If all the counts are 1, the pieces neither overlap nor leave a gap.
    EXPECT_EQ(std::count(times.begin(), times.end(), 1), static_cast<long>(times.size())) << "each pixel sent once";
    std::map<std::string, std::string> keys = commands.back().keys;
    EXPECT_EQ(keys["a"], "a");
    // With a=a this makes frame 1 the current one, the frame that the edits above changed.
    EXPECT_EQ(keys["c"], "1");
    EXPECT_EQ(keys["i"], "7");
  }
}

TEST(KittyImage, TheWholeImageIsShownAtTheCursorInChunks) {
  struct Case {
    const char* name;
    Picture picture;
    int scale;
    bool compressed;
    bool chunked;
  };
  Picture noise = test_picture(300, 200);
  uint32_t seed = 1;
  for (uint8_t& c : noise.pixels) c = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16 & 15);
  // The noise at 2x is 600 x 400 x 3 = 720000 bytes before compression. The single pixel is 3
  // bytes, or four base64 digits, and is expected without the "o" key.
  const Case cases[] = {{"noise at 2x, compressed, in chunks", noise, 2, true, true},
                        {"one pixel, as it is", test_picture(1, 1), 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    append_kitty_image(out, c.picture, c.scale, 9);
    EXPECT_EQ(out.find("m=1;") != std::string::npos, c.chunked);
    const std::vector<KittyCommand> commands = decode_kitty(out);
    ASSERT_EQ(commands.size(), 1u);
    std::map<std::string, std::string> keys = commands[0].keys;
    EXPECT_EQ(keys["a"], "T");
    EXPECT_EQ(keys["i"], "9");
    EXPECT_EQ(keys["C"], "1") << "the cursor stays";
    EXPECT_EQ(keys["q"], "2");
    const int width = c.picture.width * c.scale, height = c.picture.height * c.scale;
    EXPECT_EQ(keys["s"], std::to_string(width));
    EXPECT_EQ(keys["v"], std::to_string(height));
    // count() and not keys["o"], which would add the key to the map.
    EXPECT_EQ(keys.count("o") == 1, c.compressed);
    ASSERT_EQ(commands[0].data.size(), static_cast<size_t>(width * height * 3));
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgb want = c.picture.rgb_at(x / c.scale, y / c.scale);
        const uint8_t* got = &commands[0].data[static_cast<size_t>((y * width + x) * 3)];
        if (got[0] != want.r || got[1] != want.g || got[2] != want.b) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  std::string out;
  append_kitty_delete(out, 9);
  EXPECT_EQ(out, "\x1b_Ga=d,d=I,q=2,i=9\x1b\\");
}

}  // namespace
}  // namespace vitrine
