// The vector conversion gives clip_to_16bit's values bit for bit, at the clip edges,
// at ties, for NaN and infinities, and over a long run of arbitrary floats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "audio/clip_block.h"
#include "audio/mixer.h"

namespace {

void expect_same_as_plain(const std::vector<float>& in) {
    int32_t frames = (int32_t)(in.size() / 2);
    std::vector<int16_t> plain(in.size() + 2, 7), fast(in.size() + 2, 7);
    clip_to_16bit(plain.data(), in.data(), frames);
    clip_block_to_16bit(fast.data(), in.data(), frames);
    EXPECT_EQ(plain, fast);  // the two guard values past the end stay 7 in both
}

TEST(ClipBlock, EdgesTiesAndOddValuesMatchThePlainConversion) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> edges = {
        40000.0f, -40000.0f, 2.5f, 3.5f, -2.5f, -3.5f, 0.5f, -0.5f,          // clip and ties to even
        32766.5f, 32767.0f, 32767.4f, 32767.5f, 32768.0f, -32767.5f, -32768.0f, -32768.5f,
        -32769.0f, 3e9f, -3e9f, inf, -inf, nan, -nan, 1e-30f,                // far out, NaN silent
        0.0f, -0.0f, 1.49999988f, -1.49999988f, 16383.5f, -16384.5f,         // 30 values: a tail of 6
    };
    expect_same_as_plain(edges);
    // Every length up to two vectors, so each tail length is seen.
    for (size_t n = 2; n <= 16; n += 2) expect_same_as_plain(std::vector<float>(edges.begin(), edges.begin() + n));
}

TEST(ClipBlock, ArbitraryMixesMatchThePlainConversion) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> level(-50000.0f, 50000.0f);
    std::vector<float> mix(884 * 2 * 16);
    for (float& x : mix) x = level(random);
    // Whole numbers and halves too, where rounding matters most.
    for (size_t i = 0; i < mix.size(); i += 3) mix[i] = std::floor(mix[i]) + 0.5f;
    expect_same_as_plain(mix);
}

TEST(ClipBlock, NothingForAnEmptyOrNullRun) {
    float in[2] = {1.0f, 2.0f};
    int16_t out[2] = {9, 9};
    clip_block_to_16bit(out, in, 0);
    clip_block_to_16bit(out, nullptr, 1);
    clip_block_to_16bit(nullptr, in, 1);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 9);
}

}  // namespace
