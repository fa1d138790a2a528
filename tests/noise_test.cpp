/*
 * Checks that the noise table holds the C library's rand sequence after srand(1), reduced modulo
 * 96, and that fill_noise copies a whole canvas from the table at a cursor kept between calls and
 * wrapped to 0 at the table's end. SetUp reseeds and rebuilds before every test, so each test
 * starts from cursor 0 and the same table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/canvas.h"
#include "effects/noise.h"
#include "support/buffers.h"

namespace {

class NoiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_buffers();
        std::srand(1);  // the state an unseeded program starts from
        build_noise_table();
    }
};

}  // namespace

TEST_F(NoiseTest, TableIsTheUnseededRandSequenceModulo96) {
    std::srand(1);
    for (int32_t k = 0; k < NOISE_TABLE_SIZE; k++) ASSERT_EQ(noise_table[k], std::rand() % 96) << k;
    for (int32_t k = 0; k < NOISE_TABLE_SIZE; k++) ASSERT_LT((uint32_t)noise_table[k], 96u);
    EXPECT_EQ(noise_cursor, 0);
}

TEST_F(NoiseTest, CursorCarriesOverAndWraps) {
    fill_noise();
    // The table has 16277 entries, since canvas[16277] reads entry 0 again: 64000 bytes use it
    // three whole times (48831) plus 15169 more, where the cursor stops.
    EXPECT_EQ(noise_cursor, 15169);
    EXPECT_EQ(canvas[0], noise_table[0]);
    EXPECT_EQ(canvas[16276], noise_table[16276]);
    EXPECT_EQ(canvas[16277], noise_table[0]);
    EXPECT_EQ(canvas[63999], noise_table[15168]);
    fill_noise();
    EXPECT_EQ(noise_cursor, (15169 * 2) % NOISE_TABLE_SIZE);
    EXPECT_EQ(canvas[0], noise_table[15169]);
}

TEST_F(NoiseTest, EveryFrameMatchesThePlainWrappingLoop) {
    // The reference walks the table one byte at a time with a wrap test, frame after frame.
    int32_t cursor = 0;
    std::vector<uint8_t> expected(CANVAS_SIZE);
    for (int frame = 0; frame < 40; frame++) {
        for (int32_t i = 0; i < CANVAS_SIZE; i++) {
            expected[i] = (uint8_t)noise_table[cursor];
            if (++cursor > NOISE_TABLE_SIZE - 1) cursor = 0;
        }
        // Filling with 0xff first makes any byte fill_noise skips show as a mismatch, since table
        // values stay below 96.
        std::memset(canvas, 0xff, CANVAS_SIZE);
        fill_noise();
        ASSERT_EQ(0, std::memcmp(canvas, expected.data(), CANVAS_SIZE)) << "frame " << frame;
        ASSERT_EQ(noise_cursor, cursor);
    }
}
