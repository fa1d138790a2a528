/*
 * Tests platform_widen_byte_count, which extends a device's wrapping 32-bit byte count to 64 bits
 * from the previous widened value without ever moving backwards.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/byte_count.h"

namespace {

struct WidenCase {
    const char* what;
    uint64_t previous;
    uint32_t device_count;
    uint64_t expected;
};

// Crossing the wrap: previous 0xFFFFF000 and report 0x100 give 0x100000100; a report behind the
// previous value, as in the last two cases, leaves it unchanged.
const WidenCase WIDEN_CASES[] = {
    {"start", 0, 0, 0},
    {"plain step", 1000, 5000, 5000},
    {"step to the last 32-bit value", 0xFFFFF000u, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"step across the first wrap", 0xFFFFF000u, 0x00000100u, 0x100000100ull},
    {"landing exactly on the wrap", 0xFFFFF000u, 0, 0x100000000ull},
    {"step across a later wrap", 0x2FFFFFF00ull, 0x40u, 0x300000040ull},
    {"after a wrap, no new bytes", 0x100000100ull, 0x100u, 0x100000100ull},
    {"largest step taken", 0, 0x7FFFFFFFu, 0x7FFFFFFFu},
    {"report slightly behind", 5000, 4000, 5000},
    {"report behind, across the wrap", 0x100000010ull, 0xFFFFFFF0u, 0x100000010ull},
};

TEST(ByteCount, WidensTheDeviceCountMonotonically) {
    for (const WidenCase& c : WIDEN_CASES)
        EXPECT_EQ(platform_widen_byte_count(c.previous, c.device_count), c.expected) << c.what;
}

// A long run polled every 20 ms of sound: the widened count follows the true count
// through several wraps of the device's 32 bits.
TEST(ByteCount, FollowsTheTrueCountOverManyWraps) {
    // 3528 bytes per 20 ms at 44100 four-byte frames; each poll advances 997 such steps, about 3.5
    // million bytes, well under one wrap.
    const uint64_t step = 44100 * 4 / 50;
    uint64_t widened = 0;
    for (uint64_t truth = 0; truth < 3 * 0x100000000ull; truth += step * 997) {
        widened = platform_widen_byte_count(widened, (uint32_t)truth);
        ASSERT_EQ(widened, truth);
    }
}

}  // namespace
