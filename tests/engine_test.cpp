// The audio engine: ring sizes, the block scheduler against a made-up device
// position, ticks inside blocks, the published positions, and stopping a song while
// its mixing thread runs over SDL's dummy device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "audio/block_ring.h"
#include "audio/engine.h"
#include "audio/engine_state.h"
#include "audio/offline_render.h"
#include "audio/virtual_device.h"
#include "platform/platform.h"
#include "player/file_hooks.h"
#include "player/loader.h"
#include "player/sequencer.h"
#include "support/memory_hooks.h"
#include "support/player_song.h"
#include "support/xm_writer.h"

namespace {

TEST(EngineSizes, FollowTheRate) {
    struct Case {
        int32_t rate, block_frames, ring_frames, ramp_frames;
    };
    const Case cases[] = {
        {22050, 444, 44400, 64},   // 441 rounded up to a multiple of 4
        {44100, 884, 88400, 128},  // 882 rounded up
        {48000, 960, 96000, 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(engine_set_rate(c.rate));
        EXPECT_EQ(engine.block_frames, c.block_frames);
        EXPECT_EQ(engine.ring_frames, c.ring_frames);
        EXPECT_EQ(engine.block_count, 100);
        EXPECT_EQ(ramp_frames, c.ramp_frames);
    }
    EXPECT_EQ(engine.ring_frames * 4, 384000);  // 48,000 Hz
    ASSERT_TRUE(engine_set_rate(44100));
    EXPECT_EQ(engine.ring_frames * 4, 353600);
}

TEST(EngineSizes, RefusesRatesWhereABlockCouldNeverFill) {
    ASSERT_TRUE(engine_set_rate(44100));
    for (int32_t rate : {0, -44100, 999, 1000001}) EXPECT_FALSE(engine_set_rate(rate)) << rate;
    EXPECT_EQ(engine.block_frames, 884);
    EXPECT_EQ(output_rate, 44100);
}

TEST(EngineOpen, RefusedWithoutAllFileHooks) {
    set_file_hooks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(audio_open(44100));
    EXPECT_FALSE(engine.device_open);
}

TEST(EngineQueries, ZeroForANullSongOrBeforePlay) {
    Song song{};
    EXPECT_EQ(song_get_order(nullptr), 0);
    EXPECT_EQ(song_get_row(nullptr), 0);
    EXPECT_EQ(song_get_time(nullptr), 0u);
    EXPECT_EQ(song_get_order(&song), 0);
    EXPECT_EQ(song_get_row(&song), 0);
    EXPECT_EQ(song_get_time(&song), 0u);
    EXPECT_FALSE(song_play(nullptr));
    EXPECT_FALSE(song_stop(nullptr));
}

// The engine tests' song (player_song_engine_start) with the rings allocated and no
// device: the scheduler is driven by hand.
class BlockScheduler : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player_song_engine_start(&p));
    }
    void TearDown() override {
        engine_release_song();
        engine_release_output();
    }
    // Bytes a device has played when it is some frames into block.
    static uint64_t bytes_at(int32_t block, int32_t laps = 0) {
        return ((uint64_t)laps * 88400 + (uint64_t)block * 884 + 100) * 4;
    }
    void place(int32_t write_block) {
        engine.write_block = write_block;
        engine.read_block.store(write_block);
    }
    PlayerSong p;
};

TEST_F(BlockScheduler, MixesEveryFinishedBlockUpToTheOnePlaying) {
    struct Case {
        int32_t playing, write_block, mixed;
    };
    const Case cases[] = {
        {0, 0, 0},    // just started: nothing until the device enters block 1
        {1, 0, 1},
        {5, 3, 2},    // blocks 3 and 4
        {5, 5, 0},    // caught up
        {1, 98, 3},   // 98, 99 and 0 across the ring's end
        {2, 98, 4},   // a writer late across the ring's end catches up at once,
        {50, 98, 52}, // wherever the device is, rather than letting it replay a lap
        {97, 98, 99}, // all but the block playing
        {99, 98, 1},
        {0, 98, 2},   // 98 and 99
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "device in " << c.playing << ", write_block " << c.write_block);
        place(c.write_block);
        uint64_t before = engine.frames_mixed;
        EXPECT_EQ(mix_due_blocks(bytes_at(c.playing)), c.mixed);
        EXPECT_EQ(engine.frames_mixed - before, (uint64_t)c.mixed * 884);
        int32_t expected = c.mixed ? c.playing : c.write_block;
        EXPECT_EQ(engine.write_block, expected);
        EXPECT_EQ(engine.read_block.load(), expected);
    }
}

TEST_F(BlockScheduler, KeepsCountingPastThe32BitByteCount) {
    // 2^32 bytes are 2^30 frames: 12,146 laps and 35,424 frames, so block 40. A
    // 32-bit count would wrap to 0 here and send the device back to block 0.
    uint64_t bytes = uint64_t{1} << 32;
    place(38);
    EXPECT_EQ(mix_due_blocks(bytes), 2);
    EXPECT_EQ(engine.write_block, 40);
    EXPECT_EQ(mix_due_blocks(bytes + 884 * 4 * 10), 10);
    EXPECT_EQ(engine.write_block, 50);
}

TEST_F(BlockScheduler, QueriesReturnTheEntryOfTheBlockBeingHeard) {
    mix_whole_ring();
    // Block 0 ends 884 frames in: tick pieces of 765 (17 ms) and 119 (2 ms).
    EXPECT_EQ(song_get_time(&p.song), 19u);
    EXPECT_EQ(song_get_row(&p.song), 0);
    mix_due_blocks(bytes_at(40));
    EXPECT_EQ(engine.read_block.load(), 40);
    // 41 blocks: 36,244 frames, 47 ticks begun, so row 15 (speed 3) of order 0.
    EXPECT_EQ(song_get_row(&p.song), 15);
    EXPECT_EQ(song_get_order(&p.song), 0);
    // Each of the 88 pieces loses up to 1 ms to truncation: 780 of 821.9 ms.
    EXPECT_EQ(song_get_time(&p.song), 780u);
}

// Records the frame at which each tick starts.
std::vector<uint64_t> tick_frames_seen;
void recording_tick(Song* song) {
    tick_frames_seen.push_back(engine.frames_mixed);
    sequencer_tick(song);
}

TEST_F(BlockScheduler, TicksFallInsideBlocksAndCarryOver) {
    p.song.tick_handler = recording_tick;
    tick_frames_seen.clear();
    mix_block();
    // Ticks at 0 and 765; 646 frames of the second tick are left for the next block.
    EXPECT_EQ(tick_frames_seen, (std::vector<uint64_t>{0, 765}));
    EXPECT_EQ(p.song.tick_frames_left, 646);
    EXPECT_EQ(engine.position_ring[0].load().elapsed_ms, 19u);  // 17 + 2: each piece truncated
    mix_block();
    EXPECT_EQ(tick_frames_seen, (std::vector<uint64_t>{0, 765, 1530}));
    EXPECT_EQ(p.song.tick_frames_left, 1530 + 765 - 1768);
    // 1768 frames: pieces 765, 119 | 646, 238 give 17 + 2 + 14 + 5.
    EXPECT_EQ(engine.position_ring[1].load().elapsed_ms, 38u);
}

TEST_F(BlockScheduler, ATempoChangeSetsTheLengthOfTheTickThatMadeIt) {
    p.song.tick_handler = recording_tick;
    tick_frames_seen.clear();
    player_cell(&p, 0, 1, 0) = Cell{0, 0, 0, 15, 125};  // F7D on row 1: 125 BPM, 882 frames
    for (int i = 0; i < 5; i++) mix_block();
    // Row 1 starts at tick 3 (frame 2295); its tick is already 882 frames long.
    ASSERT_GE(tick_frames_seen.size(), 6u);
    EXPECT_EQ(tick_frames_seen[3], 2295u);
    EXPECT_EQ(tick_frames_seen[4], 2295u + 882);
    EXPECT_EQ(tick_frames_seen[5], 2295u + 2 * 882);
}

bool collect(const int16_t* frames, int32_t n, void* context) {
    auto* out = static_cast<std::vector<int16_t>*>(context);
    out->insert(out->end(), frames, frames + n * 2);
    return true;
}

TEST_F(BlockScheduler, OfflineRenderStopsWhereARowComesRound) {
    engine_release_song();
    std::vector<int16_t> frames;
    // Two patterns of 64 rows at speed 3: 128 rows of 3 ticks of 765 frames.
    EXPECT_EQ(render_song(&p.song, 44100, INT64_MAX, true, collect, &frames), 128 * 3 * 765);
    EXPECT_EQ(frames.size(), (size_t)128 * 3 * 765 * 2);
    EXPECT_EQ(p.song.tick_handler, sequencer_tick);
    frames.clear();
    EXPECT_EQ(render_song(&p.song, 44100, 1000, true, collect, &frames), 1000);
    EXPECT_EQ(render_song(nullptr, 44100, 1000, true, collect, &frames), -1);
    EXPECT_EQ(engine.position_ring, nullptr);
}

// A loaded module played through SDL's dummy device, which takes the ring in real time.
class PlayingEngine : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        XmModule module = xm_small_module();
        module.bpm = 144;
        bytes = xm_write(module);
        memory_hooks_install(bytes.data(), bytes.size());
        ASSERT_TRUE(audio_open(44100));
        song = song_load("memory", nullptr);
        ASSERT_NE(song, nullptr);
    }
    void TearDown() override {
        song_free(song);
        audio_close();
        EXPECT_EQ(engine.mixing_thread_handle, nullptr);
        EXPECT_EQ(engine.output_ring, nullptr);
    }
    // Waits up to two seconds for the heard time to pass ms.
    bool heard_beyond(uint32_t ms) {
        for (int i = 0; i < 200 && song_get_time(song) <= ms; i++) platform_sleep_ms(10);
        return song_get_time(song) > ms;
    }
    Bytes bytes;
    Song* song = nullptr;
};

TEST_F(PlayingEngine, FollowsTheDeviceAndStopsWhileTheThreadRuns) {
    ASSERT_TRUE(song_play(song));
    EXPECT_GE(song_get_time(song), 19u);  // at least the end of block 0
    EXPECT_TRUE(heard_beyond(100));
    EXPECT_TRUE(song_stop(song));
    EXPECT_EQ(engine.mixing_thread_handle, nullptr);
    EXPECT_EQ(song_get_time(song), 0u);
    EXPECT_TRUE(song_stop(song));  // twice is harmless
}

TEST_F(PlayingEngine, PlaysAgainAndStopsAtOnceAfterStarting) {
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(song_play(song));
        EXPECT_TRUE(song_stop(song));
    }
    ASSERT_TRUE(song_play(song));
    EXPECT_TRUE(heard_beyond(60));
    ASSERT_TRUE(song_play(song));  // from the start again
    EXPECT_LT(song_get_time(song), 60u);
    EXPECT_TRUE(heard_beyond(60));
}

TEST_F(PlayingEngine, FreeingTheSongWaitsForTheThread) {
    ASSERT_TRUE(song_play(song));
    EXPECT_TRUE(heard_beyond(40));
    EXPECT_TRUE(song_free(song));
    song = nullptr;
    EXPECT_EQ(engine.mixing_thread_handle, nullptr);
    EXPECT_EQ(engine.current_song, nullptr);
}

// What the main thread may do with other songs while one plays: load and free them,
// fail to load one, try to render one. None of it may touch the song that plays.
TEST_F(PlayingEngine, OtherSongsLeaveThePlayingOneAlone) {
    ASSERT_TRUE(song_play(song));
    Song* other = song_load("memory", nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(song_stop(other));
    std::vector<int16_t> frames;
    EXPECT_EQ(render_song(other, 22050, 1000, false, collect, &frames), -1);
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(virtual_device_play(other, 22050));
    EXPECT_FALSE(virtual_device_advance(1000, nullptr, nullptr));
    virtual_device_stop();
    EXPECT_TRUE(song_free(other));
    // A load that fails halfway frees the song it had begun.
    memory_hooks_install(bytes.data(), bytes.size() - 100);
    EXPECT_EQ(song_load("memory", nullptr), nullptr);

    EXPECT_EQ(engine.current_song, song);
    EXPECT_NE(engine.mixing_thread_handle, nullptr);
    EXPECT_EQ(engine.block_frames, 884);
    EXPECT_EQ(output_rate, 44100);
    EXPECT_TRUE(heard_beyond(song_get_time(song) + 60));
}

TEST_F(PlayingEngine, PlayingAnotherSongStopsTheOneThatPlays) {
    ASSERT_TRUE(song_play(song));
    Song* other = song_load("memory", nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(song_play(other));
    EXPECT_EQ(engine.current_song, other);
    EXPECT_TRUE(song_free(other));
    EXPECT_EQ(engine.current_song, nullptr);
    EXPECT_EQ(engine.mixing_thread_handle, nullptr);
}

TEST_F(PlayingEngine, ClosingTheDeviceStopsAPlayingSong) {
    ASSERT_TRUE(song_play(song));
    audio_close();
    EXPECT_EQ(engine.mixing_thread_handle, nullptr);
    EXPECT_FALSE(song_play(song));  // no device any more
}

}  // namespace
