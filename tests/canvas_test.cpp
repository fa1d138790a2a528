#include <gtest/gtest.h>

#include "effects/canvas.h"

TEST(InCanvas, EdgesInsideAndOut) {
    struct Case { int32_t x, y, expected; };
    const Case cases[] = {
        {0, 0, 1}, {319, 199, 1}, {319, 0, 1}, {0, 199, 1},
        {-1, 0, 0}, {320, 0, 0}, {0, -1, 0}, {0, 200, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(in_canvas(c.x, c.y), c.expected) << c.x << "," << c.y;
}
