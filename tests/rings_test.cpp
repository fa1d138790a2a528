/*
 * Verifies the ring table that build_ring_table fills against a direct per-byte formula, the three
 * window offsets that ring_window_offsets gives for a phase, and draw_rings. draw_rings XORs the
 * canvas with bytes combined from three table windows and then advances ring_phase. The table is
 * built once for the suite, while ring_phase is reset before each test because draw_rings changes
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/canvas.h"
#include "effects/rings.h"
#include "support/buffers.h"

namespace {

uint8_t at(int x, int y) { return ring_table[y * RING_TABLE_WIDTH + x]; }

// The table built the plain way, one full evaluation per byte.
uint8_t plain_ring_byte(int x, int y) {
    // The byte is the distance from (320, 200) plus two angular ripples, truncated to int and
    // wrapped by the uint8_t cast. At (320, 200), atan2(0, 0) is 0, so the sine term is 0, the
    // cosine term is 40.58 and r is 0, giving 40.
    int dx = x - 320, dy = y - 200;
    double a = std::atan2((double)dy, (double)dx);
    double s = std::sin(15 * a) * 12.17535314687799;
    double c = std::cos(18 * a) * 40.5845104895933;
    double r = std::sqrt((double)(dx * dx + dy * dy));
    return (uint8_t)(int32_t)(r + (c + s));
}

class RingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_buffers();
        build_ring_table();
    }
    void SetUp() override { ring_phase = 0.0f; }
};

}  // namespace

TEST_F(RingsTest, TableValues) {
    struct Case { int x, y, value; };
    const Case cases[] = {
        {320, 200, 40}, {330, 200, 50}, {310, 200, 50}, {321, 200, 41}, {320, 210, 214},
        {320, 190, 238}, {320, 201, 205}, {0, 0, 78}, {639, 399, 97},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.value) << c.x << "," << c.y;
}

TEST_F(RingsTest, MirroredBuildEqualsThePlainTable) {
    // Every byte of the table is compared, not just sampled points.
    for (int y = 0; y < RING_TABLE_HEIGHT; y++)
        for (int x = 0; x < RING_TABLE_WIDTH; x++) ASSERT_EQ(at(x, y), plain_ring_byte(x, y)) << x << "," << y;
}

TEST_F(RingsTest, WindowOffsets) {
    int32_t offsets[3];
    ring_window_offsets(0.0f, offsets);
    EXPECT_EQ(offsets[0], 89879);
    EXPECT_EQ(offsets[1], 110775);
    EXPECT_EQ(offsets[2], 84644);
    // Every phase keeps all three windows inside the table.
    for (float p = 0.0f; p < 400.0f; p += 0.37f) {
        ring_window_offsets(p, offsets);
        for (int32_t o : offsets) {
            ASSERT_GE(o, 0);
            ASSERT_LE(o + 199 * RING_TABLE_WIDTH + 319, RING_TABLE_SIZE - 1);
        }
    }
}

TEST_F(RingsTest, DrawsWithThePreviousPhaseThenFollowsTheClock) {
    std::vector<uint8_t> before(CANVAS_SIZE);
    for (int32_t i = 0; i < CANVAS_SIZE; i++) before[i] = canvas[i] = (uint8_t)(i * 13);
    // The pattern is drawn with the phase held before the call, 0 here, and then ring_phase
    // becomes 7.5 for a time step of 2.5.
    draw_rings(2.5f);
    EXPECT_EQ(ring_phase, 7.5f);
    // Phase 0 windows: pixel (0, 0) combines the three offsets.
    uint8_t t = (uint8_t)(ring_table[89879] + ring_table[110775]) ^ ring_table[84644];
    EXPECT_EQ(canvas[0], before[0] ^ t);
    // Drawing the same pattern again restores the canvas.
    ring_phase = 0.0f;
    // The pattern for phase 0 is XORed in a second time, which cancels the first draw.
    draw_rings(0.0f);
    EXPECT_EQ(0, std::memcmp(canvas, before.data(), CANVAS_SIZE));
}
