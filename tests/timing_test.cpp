/*
 * Prints one character through the library and reads it back.
 */
#include <gtest/gtest.h>
#include "vitrine/vitrine.hpp"
TEST(Smoke, Builds) { vitrine::VirtualPC pc; vitrine::QPRINT(1,1,"A",112); EXPECT_EQ(pc.char_at(1,1), 'A'); }
