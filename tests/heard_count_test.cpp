/*
 * Tests for heard_origin and heard_frames, which estimate how many audio frames have been heard
 * from a clock reading and the total handed over. The cases show heard_origin as now + held −
 * handed on the first hand-over; after that it moves the previous origin by an eighth of the
 * difference, unless the difference is larger than the held frames. heard_frames counts clock time
 * since the origin, keeping it between the last result and the total handed over. The last test
 * drives both together with jittery hand-overs.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/posix/heard_count.h"

namespace {

// A clock of 1,000 counts per second at 1,000 frames per second: one count is one frame.
const HeardClock CLOCK{1000, 1000};

struct OriginCase {
    const char* what;
    int64_t now;
    uint64_t handed;
    int32_t held;
    int64_t previous;
    int64_t expected;
};

// Worked example: 5000 + 2048 − 4096 = 2952; late by 80 gives 3032, and 2952 + 80 / 8 = 2962. At
// 9000 the raw origin is 6952, 4000 away, more than 2048 held, so it is taken whole.
const OriginCase ORIGIN_CASES[] = {
    {"first hand-over: nothing heard until the held frames have played", 100, 1024, 2048, HEARD_NO_ORIGIN, 1124},
    {"steady hand-over: what is heard by now", 5000, 4096, 2048, HEARD_NO_ORIGIN, 2952},
    {"a hand-over 80 counts late moves the origin 10", 5080, 4096, 2048, 2952, 2962},
    {"a hand-over 80 counts early moves it back 10", 4920, 4096, 2048, 2952, 2942},
    {"a stall longer than the held frames is taken whole", 9000, 4096, 2048, 2952, 6952},
    {"so is a jump back that far", 500, 4096, 2048, 2952, -1548},
};

TEST(HeardCount, OriginFollowsTheHandOvers) {
    for (const OriginCase& c : ORIGIN_CASES)
        EXPECT_EQ(heard_origin(&CLOCK, c.now, c.handed, c.held, c.previous), c.expected) << c.what;
}

struct FramesCase {
    const char* what;
    int64_t now;
    int64_t origin;
    uint64_t handed;
    uint64_t last;
    uint64_t expected;
};

// 3000 − 1000 = 2000 frames; 9000 − 1000 = 8000 is cut to the 4096 handed over; 3000 − 1500 = 1500
// is below the last 1600, so 1600 is kept.
const FramesCase FRAMES_CASES[] = {
    {"no hand-over yet", 5000, HEARD_NO_ORIGIN, 0, 0, 0},
    {"before the origin", 1000, 1124, 1024, 0, 0},
    {"the clock since the origin", 3000, 1000, 4096, 0, 2000},
    {"never beyond what was handed over", 9000, 1000, 4096, 0, 4096},
    {"never backwards", 3000, 1500, 4096, 1600, 1600},
};

TEST(HeardCount, FramesFollowTheClockWithinBounds) {
    for (const FramesCase& c : FRAMES_CASES)
        EXPECT_EQ(heard_frames(&CLOCK, c.now, c.origin, c.handed, c.last), c.expected) << c.what;
}

// Hand-overs of 1,024 frames that arrive with up to 40 counts of jitter: read every
// 5 counts, the count moves in small steps, never back, and stays within the held
// frames of the true heard count.
TEST(HeardCount, MovesSmoothlyBetweenJitteryHandOvers) {
    const int32_t held = held_frames_of(1024);
    int64_t origin = HEARD_NO_ORIGIN;
    uint64_t handed = 0, last = 0;
    int64_t next_hand_over = 0;
    for (int64_t now = 0; now < 60000; now += 5) {
        if (now >= next_hand_over) {
            handed += 1024;
            origin = heard_origin(&CLOCK, now, handed, held, origin);
            // Jitter runs from −40 to 40 counts, cycling through a fixed pattern as the hand-over
            // number grows.
            int64_t jitter = ((handed / 1024) * 37) % 81 - 40;
            next_hand_over = (int64_t)handed + jitter;  // heard reaches handed - held + 1024
        }
        uint64_t heard = heard_frames(&CLOCK, now, origin, handed, last);
        ASSERT_GE(heard, last) << "at " << now;
        // The first 10,000 counts are left out to give the origin time to settle.
        if (now > 10000) {
            ASSERT_LE(heard - last, 60u) << "a jump at " << now;
            // The true heard count is the clock less the frames held beyond one hand-over.
            int64_t truth = now - (held - 1024);
            ASSERT_LT(heard > (uint64_t)truth ? (int64_t)heard - truth : truth - (int64_t)heard, 60) << "at " << now;
        }
        last = heard;
    }
}

}  // namespace
