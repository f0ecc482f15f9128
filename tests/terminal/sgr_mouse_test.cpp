// The terminal's SGR mouse reports taken out of the input, and what is
// left for the keyboard.

#include "vitrine/terminal/internal/sgr_mouse.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vitrine/machine/mouse.hpp"

namespace vitrine {
namespace {

// The cast to unsigned char keeps a byte of 0x80 or more from turning negative where char is
// signed.
std::vector<TerminalInput> chars(const std::string& s) {
  std::vector<TerminalInput> in;
  for (const char c : s) in.push_back(TerminalInput::character(static_cast<unsigned char>(c)));
  return in;
}

// A key code becomes '#', so a test can see both that it was left and where it stands among the
// characters. No input string here contains a '#' that is expected to be left.
std::string text_of(const std::vector<TerminalInput>& in) {
  std::string s;
  for (const TerminalInput& i : in) s += i.is_key_code ? '#' : static_cast<char>(i.value);
  return s;
}

using E = SgrMouseEvent;

// A report gives the column first and counts from 1, while an event gives the row first and counts
// from 0, so "31;9" comes out as 8, 30. The old form adds 32 to each value: '+' is 43, less 33 is
// column 10. Its release, '#', names no button, so the expected right button must come from the
// press before it.
TEST(SgrMouse, ReportsAreTakenOutAndTheRestIsLeftInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;  // one after another
    std::vector<E> events;
    std::string left;  // of all the reads
  };
  const Case cases[] = {
      {"a left press and release",
       {"\x1b[<0;31;9M\x1b[<0;31;9m"},
       {{E::kPress, kLeftButton, 8, 30}, {E::kRelease, kLeftButton, 8, 30}},
       ""},
      {"middle and right, with Shift held",
       {"\x1b[<1;1;1M\x1b[<6;80;25M"},
       {{E::kPress, kMiddleButton, 0, 0}, {E::kPress, kRightButton, 24, 79}},
       ""},
      {"a drag", {"\x1b[<32;5;6M"}, {{E::kMove, 0, 5, 4}}, ""},
      {"keys around a report", {"a\x1b[<0;2;3Mb"}, {{E::kPress, kLeftButton, 2, 1}}, "ab"},
      {"the wheel is dropped", {"\x1b[<64;2;3M\x1b[<65;2;3Mx"}, {}, "x"},
      {"cut between reads", {"\x1b[<0;1", "2;7M"}, {{E::kPress, kLeftButton, 6, 11}}, ""},
      {"cut after the introducer", {"\x1b[", "<0;1;1m"}, {{E::kRelease, kLeftButton, 0, 0}}, ""},
      {"a lone Esc is the key", {"\x1b"}, {}, "\x1b"},
      {"not a report", {"\x1b[A\x1b[<0;a;1M"}, {}, "\x1b[A\x1b[<0;a;1M"},
      {"too many fields", {"\x1b[<0;1;1;1M"}, {}, "\x1b[<0;1;1;1M"},
      {"no cell", {"\x1b[<0;0;5M"}, {}, ""},
      {"the old form, press and release",
       {"\x1b[M\"+$x\x1b[M#+$"},
       {{E::kPress, kRightButton, 3, 10}, {E::kRelease, kRightButton, 3, 10}},
       "x"},
      {"the old form cut between reads", {"\x1b[M", "!!!"}, {{E::kPress, kMiddleButton, 0, 0}}, ""},
      {"the old form with a control character", {"\x1b[M\x01!!"}, {}, "\x1b[M\x01!!"},
      {"in pixels, a drag beyond the top left is dropped whole", {"\x1b[<32;-12;-3Mq"}, {}, "q"},
      {"a minus before the button is not a report", {"\x1b[<-1;2;3M"}, {}, "\x1b[<-1;2;3M"},
      {"huge numbers are held", {"\x1b[<0;99999999999;3M"}, {{E::kPress, kLeftButton, 2, 999998}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One reader serves all the reads of a case, since it has to hold the start of a cut report
    // until the rest comes. A new one for each case keeps such a start out of the next.
    SgrMouseReader reader;
    std::vector<E> events;
    std::string left;
    for (const std::string& read : c.reads) {
      std::vector<TerminalInput> batch = chars(read);
      reader.take_reports(batch, events);
      // The batch now holds what the reader left in it. The lone Esc must be here after its single
      // read, while the first half of a cut report must not.
      left += text_of(batch);
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(left, c.left);
  }
}

TEST(SgrMouse, DecodedKeysEndAReport) {
  SgrMouseReader reader;
  std::vector<TerminalInput> batch = chars("\x1b[<0;1");
  // The report breaks off after "0;1", and the key code can't continue it. The characters held so
  // far must come back as typed, ahead of the key.
  batch.push_back(TerminalInput::key_code(0402));
  std::vector<E> events;
  reader.take_reports(batch, events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(text_of(batch), "\x1b[<0;1#");
}

}  // namespace
}  // namespace vitrine
