// The embedded module through our own loader: the facts the timeline and the end rule
// rely on, as the player sees them.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "player/loader.h"
#include "support/memory_hooks.h"

TEST(EmbeddedModule, LoadsWithTheIntrosFacts) {
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(platform_find_resource("XM_MODULE", &bytes, &size), 1);
    EXPECT_EQ(size, 24495u);
    // The open-file count checked at the end comes from the hooks installed here, so loading and
    // freeing must leave it at 0.
    memory_hooks_install(bytes, size);
    Song* song = song_load("XM_MODULE", nullptr);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->song_length, 24);
    EXPECT_EQ(song->restart_position, 0);
    EXPECT_EQ(song->channel_count, 4);
    EXPECT_EQ(song->instrument_count, 15);
    EXPECT_EQ(song->flags & 1, 0) << "Amiga periods";
    EXPECT_EQ(song->default_speed, 3);
    EXPECT_EQ(song->default_bpm, 144);
    for (int order = 0; order < song->song_length; order++) {
        // ASSERT rather than EXPECT: an order at or past pattern_count would make the next line
        // index past patterns.
        ASSERT_LT(song->orders[order], song->pattern_count);
        EXPECT_EQ(song->patterns[song->orders[order]].rows, 64) << "order " << order;
    }
    // Each of the 15 instruments must hold at least one sample.
    for (int i = 0; i < song->instrument_count; i++) EXPECT_GT(song->instruments[i].sample_count, 0) << i;
    EXPECT_TRUE(song_free(song));
    EXPECT_EQ(memory_hooks_open_files(), 0);
}
