// The embedded module rendered by our own player: no sample clips and every order is
// audible. Prints the level of each order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/offline_render.h"
#include "platform/platform.h"
#include "player/loader.h"
#include "support/memory_hooks.h"

namespace {

// Per-order totals for the song's 24 orders; each block is added to the order the song reports
// while that block arrives.
struct OrderLevels {
    const Song* song;
    double sum_of_squares[24];
    int64_t samples[24];
    int32_t peak[24];
};

// Blocks arrive in playing order; each is counted under the order playing at its end.
bool measure(const int16_t* frames, int32_t n, void* context) {
    OrderLevels* levels = static_cast<OrderLevels*>(context);
    int32_t order = levels->song->order;
    // Blocks reported outside orders 0 to 23 are dropped rather than indexed past the arrays.
    if (order < 0 || order >= 24) return true;
    for (int32_t i = 0; i < 2 * n; i++) {
        levels->sum_of_squares[order] += (double)frames[i] * frames[i];
        // Taken as int32_t so that -32768 gives 32768, which the clip check below counts as full
        // scale.
        int32_t magnitude = std::abs((int32_t)frames[i]);
        if (magnitude > levels->peak[order]) levels->peak[order] = magnitude;
    }
    levels->samples[order] += 2 * n;
    return true;
}

}  // namespace

TEST(EmbeddedModule, OurPlayerRendersEveryOrderAudibleWithoutClipping) {
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(platform_find_resource("XM_MODULE", &bytes, &size), 1);
    memory_hooks_install(bytes, size);
    Song* song = song_load("XM_MODULE", nullptr);
    ASSERT_NE(song, nullptr);
    OrderLevels levels{};
    levels.song = song;
    // At most 120 seconds are asked for at 44100 Hz, and more than 79 seconds must come back.
    int64_t frames = render_song(song, 44100, 44100 * 120, true, measure, &levels);
    EXPECT_GT(frames, 44100 * 79);
    int32_t peak = 0;
    for (int order = 0; order < 24; order++) {
        ASSERT_GT(levels.samples[order], 0) << "order " << order << " never played";
        // Samples count both channels, so this is the RMS over every 16-bit value the order
        // produced.
        double rms = std::sqrt(levels.sum_of_squares[order] / (double)levels.samples[order]);
        std::printf("order %2d: rms %6.0f peak %5d\n", order, rms, levels.peak[order]);
        EXPECT_GT(rms, 400.0) << "order " << order << " is nearly silent";
        if (levels.peak[order] > peak) peak = levels.peak[order];
    }
    std::printf("peak %d\n", peak);
    // Any value at full scale, 32767 or -32768, counts as clipped.
    EXPECT_LT(peak, 32767) << "a sample clips";
    song_free(song);
}
