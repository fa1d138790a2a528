#include <gtest/gtest.h>

#include "driver/frame.h"

TEST(EndRule, ScriptedPositions) {
    struct Step { int order, row, fires; };
    const Step steps[] = {
        {0, 60, 0},   // the opening: not armed yet
        {5, 10, 0},
        {23, 55, 0},  // not beyond row 55
        {23, 56, 0},  // arms
        {0, 0, 0},
        {0, 55, 0},
        {0, 56, 1},   // fires once playback is back beyond row 55 of order 0
    };
    exit_armed = 0;
    for (const Step& s : steps) EXPECT_EQ(end_rule(s.order, s.row), s.fires) << s.order << ":" << s.row;
}

TEST(EndRule, NeverArmedWhenNoFrameSeesTheLastRows) {
    exit_armed = 0;
    const int positions[][2] = {{22, 63}, {23, 40}, {23, 55}, {0, 56}, {0, 63}};
    for (const auto& p : positions) EXPECT_EQ(end_rule(p[0], p[1]), 0);
    EXPECT_EQ(exit_armed, 0);
}

TEST(FrameClock, WholeSecondsAndSeconds) {
    struct Case { uint32_t ms, seconds; };
    const Case cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {83000, 83}, {20000000, 20000}};
    for (const Case& c : cases) EXPECT_EQ(whole_seconds_of(c.ms), c.seconds) << c.ms;
    EXPECT_EQ(seconds_since_start(1500000000, 500000000, 1000000000), 1.0f);
    EXPECT_EQ(seconds_since_start(7, 7, 1000), 0.0f);
}
