#include <gtest/gtest.h>

#include <cstring>

#include "driver/frame.h"
#include "driver/palette.h"
#include "driver/timeline.h"
#include "effects/canvas.h"
#include "effects/noise.h"
#include "support/scene_tables.h"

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

namespace {

// Composes one frame in the given order from a previous frame of all 200 and returns
// the corner pixel, which no scene draws on in the orders used here.
uint8_t corner_after_frame(int32_t order, int32_t row) {
    prepare_scene_tables();
    timeline = Timeline{};
    std::memset(previous_frame, 200, CANVAS_SIZE);
    noise_cursor = 0;
    FrameTime time{1.0f, order, row, 5};
    compose_frame(&time);
    return previous_frame[0];
}

}  // namespace

TEST(ComposeFrame, BlurPassesByOrder) {
    prepare_scene_tables();
    uint8_t noise = (uint8_t)noise_table[0];
    auto passes = [&](int n) {
        uint8_t v = noise;
        for (int i = 0; i < n; i++) v = (uint8_t)((v + 200) >> 1);
        return v;
    };
    struct Case { int32_t order; int passes; };
    const Case cases[] = {{0, 2}, {4, 2}, {17, 2}, {18, 4}, {19, 4}, {20, 2}};
    for (const Case& c : cases) EXPECT_EQ(corner_after_frame(c.order, 10), passes(c.passes)) << "order " << c.order;
}

TEST(ComposeFrame, PaletteFoldsOnlyAfterOrder4) {
    prepare_scene_tables();
    fade_level = 0;
    fade_latch = 0;
    build_palettes();
    corner_after_frame(4, 63);
    EXPECT_EQ(current_palette->entries[0].red, 0);
    corner_after_frame(5, 63);
    EXPECT_EQ(current_palette->entries[0].red, 252);
    corner_after_frame(14, 63);
    EXPECT_EQ(current_palette->entries[0].red, 0);
    // The whole frame comes out through the palette in force.
    const PaletteEntry& e = current_palette->entries[previous_frame[123]];
    EXPECT_EQ(frame_pixels[123], (uint32_t)(e.red << 16 | e.green << 8 | e.blue));
}
