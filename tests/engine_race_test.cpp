// The position queries while the block scheduler runs on another thread, both pinned
// to one core: the racing device wakes every millisecond, moves on one block and has
// it refilled at once, so it preempts the main thread at every point of its queries
// (as the real mixing thread does when it runs at real-time priority). Every answer
// must be the position at the end of one block the device has reached, never a later
// lap's, order, row and time of the same block, and the answers must never go back.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <vector>

#include "audio/block_ring.h"
#include "audio/engine.h"
#include "driver/frame.h"
#include "platform/platform.h"
#include "support/player_song.h"

namespace {

constexpr int32_t RACE_BLOCKS = 1500;  // 15 laps of the ring

// The device's block since play start, published after the scheduler has run for it.
std::atomic<int32_t> device_block;

void race_device(void*) {
    for (int32_t k = 1; k <= RACE_BLOCKS; k++) {
        platform_sleep_ms(1);
        mix_due_blocks(((uint64_t)k * engine.block_frames + 100) * 4);
        device_block.store(k, std::memory_order_release);
    }
}

// Keeps the calling thread, and the threads it starts, on the core it runs on.
struct OneCore {
    cpu_set_t saved;
    OneCore() {
        cpu_set_t one;
        sched_getaffinity(0, sizeof saved, &saved);
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof saved, &saved); }
};

struct Faults {
    int32_t reads = 0, ahead = 0, backward = 0, mixed = 0;
};

class RacingScheduler : public ::testing::Test {
protected:
    void SetUp() override {
        // A row every 2.6 blocks and an order every 166, so block ends often fall
        // just past a row or order change.
        ASSERT_TRUE(player_song_engine_start(&p));
        for (int32_t k = 0; k < RACE_BLOCKS + 1; k++) {
            int32_t block = engine.write_block;
            mix_block();
            expected.push_back(engine.position_ring[block].load());
        }
        ASSERT_TRUE(engine_start_song(&p.song));
        mix_whole_ring();
        device_block.store(0);
    }
    void TearDown() override {
        engine_release_song();
        engine_release_output();
    }
    // The first block from `from` whose end is the frame time's position, or -1.
    int32_t block_of(const FrameTime& time, int32_t from, int32_t to) const {
        for (int32_t k = from; k <= to; k++) {
            const MusicPosition& e = expected[(size_t)k];
            if (e.order == time.order && e.row == time.row && whole_seconds_of(e.elapsed_ms) == time.whole_seconds)
                return k;
        }
        return -1;
    }
    // The block whose end is position, or -1; play time grows with every block.
    int32_t block_of(const MusicPosition& position) const {
        size_t lo = 0, hi = expected.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (expected[mid].elapsed_ms < position.elapsed_ms) lo = mid + 1;
            else hi = mid;
        }
        if (lo == expected.size()) return -1;
        const MusicPosition& e = expected[lo];
        bool same = e.elapsed_ms == position.elapsed_ms && e.order == position.order && e.row == position.row;
        return same ? (int32_t)lo : -1;
    }
    // Reads the position and the frame time over and over while the device races,
    // in batches, so that most of the time goes to the queries themselves.
    Faults race() {
        Faults f;
        OneCore pin;
        PlatformThread* thread = platform_thread_start(race_device, nullptr);
        if (!thread) return f;
        constexpr int32_t BATCH = 256;
        MusicPosition heard[BATCH];
        FrameTime time[BATCH];
        int32_t last = 0, last_frame = 0;
        for (int32_t device = 0; device < RACE_BLOCKS;) {
            for (int32_t i = 0; i < BATCH; i++) {
                heard[i] = song_get_position(&p.song);
                time[i] = frame_time_now(0.0f, &p.song);
            }
            device = device_block.load(std::memory_order_acquire);
            for (int32_t i = 0; i < BATCH; i++) check(heard[i], time[i], device, &last, &last_frame, &f);
        }
        platform_thread_join(thread);
        return f;
    }
    void check(const MusicPosition& heard, const FrameTime& time, int32_t device, int32_t* last, int32_t* last_frame,
               Faults* f) const {
        f->reads++;
        int32_t block = block_of(heard);
        if (block < 0 || block > device) f->ahead++;  // no block's end, or not reached yet
        else if (block < *last) f->backward++;
        else *last = block;
        int32_t frame_block = block_of(time, *last_frame, device);
        if (frame_block < 0) f->mixed++;
        else *last_frame = frame_block;
    }
    PlayerSong p;
    std::vector<MusicPosition> expected;
};

TEST_F(RacingScheduler, QueriesAnswerForOneReachedBlockAndNeverStepBack) {
    Faults f = race();
    ASSERT_GT(f.reads, RACE_BLOCKS);
    EXPECT_EQ(f.ahead, 0) << "of " << f.reads << " reads";
    EXPECT_EQ(f.backward, 0) << "of " << f.reads << " reads";
    EXPECT_EQ(f.mixed, 0) << "frame times not of one block, of " << f.reads << " reads";
}

}  // namespace
