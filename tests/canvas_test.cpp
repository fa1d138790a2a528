/*
 * Tests the canvas helpers on a 320x200 byte canvas: the bounds check, blur_with as an in-place
 * average rounded down that leaves its partner alone, palette_to_truecolor packing and its vector
 * path against the plain loop, and alloc_buffers clearing every buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/canvas.h"

TEST(InCanvas, EdgesInsideAndOut) {
    struct Case { int32_t x, y, expected; };
    // The four corners are inside; one step past each edge is outside.
    const Case cases[] = {
        {0, 0, 1}, {319, 199, 1}, {319, 0, 1}, {0, 199, 1},
        {-1, 0, 0}, {320, 0, 0}, {0, -1, 0}, {0, 200, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(in_canvas(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Blur, AveragesRoundingDown) {
    struct Case { uint8_t target, partner, expected; };
    const Case cases[] = {
        {255, 255, 255}, {0, 255, 127}, {255, 0, 127}, {3, 4, 3}, {4, 3, 3}, {0, 0, 0}, {200, 100, 150},
    };
    std::vector<uint8_t> target(CANVAS_SIZE), partner(CANVAS_SIZE);
    for (const Case& c : cases) {
        // Each case fills a whole canvas so the vector body and any tail are both exercised.
        std::fill(target.begin(), target.end(), c.target);
        std::fill(partner.begin(), partner.end(), c.partner);
        blur_with(target.data(), partner.data());
        for (int32_t i : {0, 1, 15, 31, 63999}) EXPECT_EQ(target[i], c.expected) << int(c.target) << "+" << int(c.partner);
        // The partner is only read.
        EXPECT_EQ(partner[0], c.partner);
    }
}

TEST(Blur, MatchesPlainAverageOnEveryPair) {
    std::vector<uint8_t> target(CANVAS_SIZE), partner(CANVAS_SIZE), expected(CANVAS_SIZE);
    for (int32_t i = 0; i < CANVAS_SIZE; i++) {
        target[i] = (uint8_t)(i & 255);
        // The partner mixes in the position's high byte so the pairs vary; the expected sum is
        // taken in int, so 255 + 255 does not wrap before the shift.
        partner[i] = (uint8_t)((i >> 8) * 7 + i);
        expected[i] = (uint8_t)((target[i] + partner[i]) >> 1);
    }
    blur_with(target.data(), partner.data());
    EXPECT_EQ(target, expected);
}

TEST(Blur, TwoPassesAgainstTheSamePartner) {
    std::vector<uint8_t> target(CANVAS_SIZE, 0), partner(CANVAS_SIZE, 200);
    blur_with(target.data(), partner.data());
    // The result feeds the next pass: (0 + 200) >> 1 = 100, then (100 + 200) >> 1 = 150.
    EXPECT_EQ(target[100], 100);
    blur_with(target.data(), partner.data());
    EXPECT_EQ(target[100], 150);
}

TEST(PaletteToTruecolor, PacksRedGreenBlueBelowAZeroTopByte) {
    Palette palette{};
    // 18, 52 and 86 are 0x12, 0x34 and 0x56, so red lands in bits 16..23 of 0x00123456.
    palette.entries[7] = {18, 52, 86};
    palette.entries[255] = {255, 255, 255};
    std::vector<uint8_t> source(CANVAS_SIZE, 7);
    source[1] = 255;
    source[63999] = 0;
    // Prefilled so a pixel left unwritten would show; entry 0 of the zeroed palette must give 0.
    std::vector<uint32_t> out(CANVAS_SIZE, 0xdeadbeef);
    palette_to_truecolor(source.data(), &palette, out.data());
    EXPECT_EQ(out[0], 0x00123456u);
    EXPECT_EQ(out[1], 0x00ffffffu);
    EXPECT_EQ(out[63999], 0u);
    EXPECT_EQ(out[32000], 0x00123456u);
}

TEST(AllocBuffers, StartCleared) {
    ASSERT_EQ(alloc_buffers(), 1);
    for (const uint8_t* buffer : {canvas, previous_frame, font_sheet}) {
        for (int32_t i = 0; i < CANVAS_SIZE; i++) ASSERT_EQ(buffer[i], 0);
    }
    for (int32_t i = 0; i < RING_TABLE_SIZE; i++) ASSERT_EQ(ring_table[i], 0);
}

TEST(PaletteToTruecolor, VectorPathEqualsThePlainLoop) {
    if (!palette_to_truecolor_is_vectorised()) GTEST_SKIP() << "no vector path on this CPU";
    Palette palette;
    for (int i = 0; i < 256; i++) palette.entries[i] = {(uint8_t)(i * 37 + 1), (uint8_t)(255 - i), (uint8_t)(i ^ 0xa5)};
    std::vector<uint8_t> source(CANVAS_SIZE);
    uint32_t seed = 12345;
    // The fixed seed makes the source the same on every run; the first 256 bytes then hold each
    // index once.
    for (uint8_t& b : source) b = (uint8_t)((seed = seed * 1103515245 + 12345) >> 16);
    for (int i = 0; i < 256; i++) source[i] = (uint8_t)i;  // every index, in and across lanes
    std::vector<uint32_t> plain(CANVAS_SIZE), fast(CANVAS_SIZE);
    palette_to_truecolor_plain(source.data(), &palette, plain.data());
    palette_to_truecolor(source.data(), &palette, fast.data());
    EXPECT_EQ(plain, fast);
}
