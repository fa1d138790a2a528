/*
 * Checks the palettes that build_palettes fills and the fold that apply_palette_fade applies,
 * which sets fade_level from an order and a row and writes each saved channel's distance from that
 * level into current_palette. The palettes, fade_level and fade_latch are globals shared by all
 * tests, so the fixture clears the fade state and rebuilds the palettes before each test. Cases
 * within one test run in sequence on that shared state.
 */
#include <gtest/gtest.h>

#include "driver/palette.h"
#include "effects/canvas.h"
#include "support/buffers.h"

namespace {

struct Rgb { int red, green, blue; };

// Copies the three channels into plain ints so the tests can add and subtract them freely.
Rgb entry(const Palette* palette, int i) {
    const PaletteEntry& e = palette->entries[i];
    return {e.red, e.green, e.blue};
}

void expect_entry(const Palette* palette, int i, Rgb expected) {
    Rgb got = entry(palette, i);
    EXPECT_EQ(got.red, expected.red) << "entry " << i;
    EXPECT_EQ(got.green, expected.green) << "entry " << i;
    EXPECT_EQ(got.blue, expected.blue) << "entry " << i;
}

class PaletteTest : public ::testing::Test {
protected:
    // The fade globals are cleared before the rebuild, so every test starts at level 0 and
    // unlatched.
    void SetUp() override {
        ensure_buffers();
        fade_level = 0;
        fade_latch = 0;
        build_palettes();
    }
};

}  // namespace

// Right after the build, current_palette and saved_palette must hold the same values at each
// sampled index.
TEST_F(PaletteTest, GeneratedEntriesCarryTheFloatRounding) {
    struct Case { int i; Rgb rgb; };
    const Case cases[] = {
        {0, {0, 0, 0}},         {24, {25, 25, 25}},     {47, {48, 48, 48}},     {48, {50, 50, 50}},
        {79, {139, 102, 90}},   {80, {142, 104, 92}},   {128, {227, 192, 75}},  {143, {253, 219, 70}},
        {144, {255, 221, 69}},  {191, {6, 155, 250}},   {192, {1, 154, 254}},   {193, {5, 155, 255}},
        {224, {125, 202, 255}}, {255, {246, 248, 255}},
    };
    for (const Case& c : cases) {
        expect_entry(current_palette, c.i, c.rgb);
        expect_entry(saved_palette, c.i, c.rgb);
    }
}

// Every channel of the inverted entry plus the saved one sums to 255. For example, saved entry
// 255, which is (246, 248, 255), gives (9, 7, 0).
TEST_F(PaletteTest, InvertedIsTheComplement) {
    expect_entry(inverted_palette, 0, {255, 255, 255});
    expect_entry(inverted_palette, 255, {9, 7, 0});
    for (int i = 0; i < 256; i++) {
        Rgb s = entry(saved_palette, i), v = entry(inverted_palette, i);
        ASSERT_EQ(s.red + v.red, 255);
        ASSERT_EQ(s.green + v.green, 255);
        ASSERT_EQ(s.blue + v.blue, 255);
    }
}

// Entry 0 is black, so its folded value equals the level, for example (252, 252, 252) at level
// 252. Entry 255, (246, 248, 255), folds to |246-252|, |248-252|, |255-252| = (6, 4, 3).
TEST_F(PaletteTest, FoldByOrderAndRow) {
    struct Case { int order, row, level; Rgb entry0, entry255; };
    const Case cases[] = {
        {5, 0, 0, {0, 0, 0}, {246, 248, 255}},
        {5, 63, 252, {252, 252, 252}, {6, 4, 3}},
        {7, 63, 126, {126, 126, 126}, {120, 122, 129}},
        {8, 10, 20, {20, 20, 20}, {226, 228, 235}},
        {13, 32, 128, {128, 128, 128}, {118, 120, 127}},
        {14, 63, 0, {0, 0, 0}, {246, 248, 255}},
        {15, 30, 0, {0, 0, 0}, {246, 248, 255}},
        {16, 63, 252, {252, 252, 252}, {6, 4, 3}},
        {17, 40, 0, {0, 0, 0}, {246, 248, 255}},
        {23, 63, 0, {0, 0, 0}, {246, 248, 255}},
        {200, 5, 0, {0, 0, 0}, {246, 248, 255}},
    };
    for (const Case& c : cases) {
        apply_palette_fade(c.order, c.row);
        EXPECT_EQ(fade_level, c.level) << "order " << c.order << " row " << c.row;
        expect_entry(current_palette, 0, c.entry0);
        expect_entry(current_palette, 255, c.entry255);
    }
}

TEST_F(PaletteTest, FoldIsTheDistanceToTheLevel) {
    // Every channel of every entry must be |saved - 100|.
    apply_palette_fade(6, 25);  // level 100
    for (int i = 0; i < 256; i++) {
        Rgb s = entry(saved_palette, i), f = entry(current_palette, i);
        ASSERT_EQ(f.red, std::abs(s.red - 100)) << i;
        ASSERT_EQ(f.green, std::abs(s.green - 100)) << i;
        ASSERT_EQ(f.blue, std::abs(s.blue - 100)) << i;
    }
}

TEST_F(PaletteTest, LatchHoldsTheLevelUntilAnOrderForcesZero) {
    // Rows past 63 only come from other modules: the level saturates and latches.
    struct Step { int order, row, level; };
    // Row 64 saturates the level at 255 and latches it, and the next rows in orders 5 and 6 keep
    // 255. Order 14 forces 0. After that, even order 16 row 63, which gave 252 from a fresh state,
    // stays at 0 while the latch remains set.
    const Step steps[] = {
        {5, 64, 255}, {5, 0, 255}, {6, 10, 255}, {14, 10, 0}, {5, 10, 0}, {16, 63, 0},
    };
    for (const Step& s : steps) {
        apply_palette_fade(s.order, s.row);
        EXPECT_EQ(fade_level, s.level) << "order " << s.order << " row " << s.row;
    }
    EXPECT_EQ(fade_latch, 1);
    expect_entry(current_palette, 255, {246, 248, 255});
}
