// The emulated PC: memory, BIOS, ports, keyboard buffer, frames, scope.

#include <gtest/gtest.h>

#include <vector>

#include "vitrine/vitrine.hpp"

namespace vitrine {
namespace {

TEST(Machine, PowersOnBlankWithTheProfilesMode) {
  VirtualPC vga;
  EXPECT_EQ(vga.machine().bios.mode, 3);
  EXPECT_EQ(vga.char_at(25, 80), ' ');
  EXPECT_EQ(vga.attr_at(1, 1), 7);
  EXPECT_EQ(vga.cursor(), (Cursor{1, 1}));
  EXPECT_EQ(vga.console_color(), 7);
  EXPECT_EQ(vga.border(), 0);
  EXPECT_TRUE(vga.machine().keyboard().empty());
  VirtualPC mda(kMda);
  EXPECT_EQ(mda.machine().bios.mode, 7);
}

TEST(Machine, VideoMemoryOffsetsWrapWithinTheSegment) {
  VirtualPC pc;
  Machine& m = pc.machine();
  // A word is stored low byte first, and the offset of its second byte is taken modulo 64K: 0xFFFF
  // + 1 lands on offset 0 of the same segment, not in the next one.
  m.poke_word(0xB800, 0xFFFF, 0x1F41);  // low byte at the top, high byte wraps to 0
  EXPECT_EQ(pc.byte(0xB800, 0xFFFF), 0x41);
  EXPECT_EQ(pc.byte(0xB800, 0x0000), 0x1F);
  EXPECT_EQ(m.peek_word(0xB800, 0xFFFF), 0x1F41);
  EXPECT_EQ(pc.byte(0xB000, 0x0000), ' ');  // segments are separate windows
  m.poke(0xA000, 0, 1);                     // no memory there
  EXPECT_EQ(m.peek(0xA000, 0), 0xFF);
}

TEST(Machine, UncountedReadsOfAnUnmappedSegmentAgreeWithPeek) {
  VirtualPC pc;
  Machine& m = pc.machine();
  // 0xB7FF, 0xB801 and 0xB001 sit right beside the mapped segments. On a real PC they would
  // overlap video memory; here a segment has to match exactly, and its neighbours read as 0xFF
  // throughout.
  for (const uint16_t segment : {0x0000, 0xA000, 0xB7FF, 0xB801, 0xB001, 0xFFFF}) {
    SCOPED_TRACE(::testing::Message() << "segment " << std::hex << segment);
    const auto bytes = m.segment_bytes(segment);
    for (const uint16_t offset : {0x0000, 0x0001, 0x0F9F, 0x8000, 0xFFFF}) {
      EXPECT_EQ(bytes[offset], 0xFF);
      EXPECT_EQ(pc.byte(segment, offset), m.peek(segment, offset));
    }
  }
  EXPECT_EQ(m.segment_bytes(0xB000)[0], ' ');  // the mapped ones are their memory
  EXPECT_EQ(m.segment_bytes(0xB800)[1], 0x07);
}

TEST(Machine, BiosReportsModeColumnsAndPage) {
  VirtualPC pc;
  Registers r;
  // AH carries the function number in and the column count out, so the call has to be counted
  // under the value AH held on entry, 0x0F, and not under the 80 it returns.
  r.ah = 0x0F;
  pc.machine().int10(r);
  EXPECT_EQ(r.al, 3);
  EXPECT_EQ(r.ah, 80);
  EXPECT_EQ(r.bh, 0);
  EXPECT_EQ(pc.counters().bios_calls[0x0F], 1u);
}

TEST(Machine, ColourSelectRegisterIsWriteOnly) {
  VirtualPC pc;
  PORTOUT(0x3D9, 0x107);  // a byte port: the high byte is lost
  EXPECT_EQ(pc.border(), 7);
  EXPECT_EQ(pc.machine().in(0x3D9), 0xFF);
  PORTOUT(0x3D8, 1);  // another port leaves the border alone
  EXPECT_EQ(pc.border(), 7);
}

TEST(Machine, StatusPortBit0FollowsTheDisplay) {
  VirtualPC pc;
  Machine& m = pc.machine();
  EXPECT_EQ(m.in(0x3DA) & 1, 0);  // time 0: drawing line 0
  // The wait ends on the rising edge of bit 0, so a read straight after it finds the bit set.
  m.wait_retrace(0x3DA);
  EXPECT_EQ(m.in(0x3DA) & 1, 1);
  EXPECT_EQ(m.counters().last_status_port, 0x3DA);
}

TEST(Keyboard, HoldsFifteenKeysAndDropsTheRest) {
  VirtualPC pc;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc.press(Key::ordinary(static_cast<uint8_t>('a' + i))));
  // The sixteenth key is refused and does not push out an older one: the reads below give 'a' to
  // 'o' in order and then nothing.
  EXPECT_FALSE(pc.press(Key::ordinary('z')));
  EXPECT_EQ(pc.machine().keyboard().size(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(READKEY(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(READKEY(), "");
}

TEST(Keyboard, ReadKeyForms) {
  VirtualPC pc;
  EXPECT_EQ(READKEY(), "");  // at once, with nothing waiting
  pc.press(Key::ordinary('A', 30));
  pc.press(Key::extended(72));
  pc.press(Key::ordinary(13, 28));
  EXPECT_EQ(READKEY(), "A");
  // An extended key reads as two characters, a zero and the scan code (72 is 0x48). The explicit
  // length is needed because a plain C string would end at the zero.
  EXPECT_EQ(READKEY(), std::string("\0\x48", 2));
  EXPECT_EQ(READKEY(), "\r");
}

TEST(Keyboard, KeyWaitingReadsNothingAndLetsAFramePassWhenEmpty) {
  VirtualPC pc;
  const int64_t frame = pc.machine().frame();
  EXPECT_FALSE(KEYWAITING());
  EXPECT_EQ(pc.machine().frame(), frame + 1);
  pc.press(Key::ordinary('x'));
  EXPECT_TRUE(KEYWAITING());
  EXPECT_TRUE(KEYWAITING());
  EXPECT_EQ(pc.machine().keyboard().size(), 1);
}

TEST(Keyboard, QueuedKeysArriveOneAtATimeWhenTheProgramWaits) {
  VirtualPC pc;
  // Queued keys are not in the keyboard buffer yet. KEYWAITING moves one across when it finds the
  // buffer empty, while READKEY takes only what is already there, so the second READKEY returns ""
  // with "b" still queued.
  pc.queue_text("ab");
  EXPECT_TRUE(KEYWAITING());
  EXPECT_EQ(READKEY(), "a");
  EXPECT_EQ(READKEY(), "");
  EXPECT_TRUE(KEYWAITING());
  EXPECT_EQ(READKEY(), "b");
}

TEST(Keyboard, AForgottenKeyEndsTheWaitInsteadOfHanging) {
  VirtualPC pc;
  // Each empty poll lets one frame pass, so the endless loop below uses up this limit and ends in
  // the exception.
  pc.idle_frame_limit = 10;
  EXPECT_THROW(
      {
        while (!KEYWAITING()) {
        }
      },
      KeyboardStarved);
}

// Records the frames handed over; can fall behind to skip some.
class FrameLog : public Host {
 public:
  // The time returned is when the host is ready again. Two and a half periods after the end of
  // frame 2 falls between the ends of frames 4 and 5, so 5 is the next one handed over. Returning
  // `at` means no delay.
  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override {
    frames.push_back(frame);
    return frame == 2 ? at + 5 * pc.timing().frame_period() / 2 : at;
  }
  std::vector<int64_t> frames;
};

TEST(Machine, HandsEveryFrameToTheHostAndSkipsWhenItFallsBehind) {
  Machine m(kVga);
  FrameLog log;
  m.attach(&log);
  m.advance_to(10 * m.timing().frame_period());
  // Frames 3 and 4 went by while the host was behind at frame 2.
  EXPECT_EQ(log.frames, (std::vector<int64_t>{0, 1, 2, 5, 6, 7, 8, 9}));
}

TEST(CurrentPc, ScopesNestAndUninstall) {
  EXPECT_FALSE(has_current_pc());
  EXPECT_THROW(QPRINT(1, 1, "x", 7), std::logic_error);
  {
    VirtualPC outer;
    {
      // The newest PC receives the routines' output. When it is destroyed the outer one becomes
      // current again, so the scopes must end in the reverse of the order they began.
      VirtualPC inner;
      QPRINT(1, 1, "i", 7);
      EXPECT_EQ(inner.char_at(1, 1), 'i');
    }
    QPRINT(1, 1, "o", 7);
    EXPECT_EQ(outer.char_at(1, 1), 'o');
  }
  EXPECT_FALSE(has_current_pc());
}

}  // namespace
}  // namespace vitrine
