// The engine's rings and the block scheduler: the looping 16-bit output ring, the
// float mix buffer with one slice per block, the published music position per block,
// and the flags of the stop handshake with the mixing thread.
#pragma once
#include <atomic>
#include <cstdint>

#include "audio/engine.h"
#include "platform/platform.h"
#include "player/song.h"

constexpr int32_t BUFFER_MS = 1000;
constexpr int32_t BLOCK_MS = 20;

struct Engine {
    int32_t block_frames = 0;  // output_rate * 20 / 1000 rounded up to a multiple of 4 (884)
    int32_t ring_frames = 0;   // (1000 / 20) * block_frames * 2 (88,400)
    int32_t block_count = 0;   // ring_frames / block_frames (100)
    bool device_open = false;
    Song* current_song = nullptr;    // null when stopped
    int16_t* output_ring = nullptr;  // ring_frames stereo frames; lives while the device may read it
    int32_t output_ring_frames = 0;  // frames output_ring was allocated with
    float* mix_buffer = nullptr;     // 16-byte aligned inside mix_buffer_raw; block k at frame k * block_frames
    void* mix_buffer_raw = nullptr;
    // One atomic word per entry, so a query never sees half an entry.
    std::atomic<MusicPosition>* position_ring = nullptr;  // block_count entries; null when stopped
    int32_t write_block = 0;               // next block to mix; the mixing thread's alone once it runs
    std::atomic<int32_t> read_block{0};    // the block being heard; the mixing thread's alone once it runs
    // Entry read_block, copied whole each time read_block moves: what the queries
    // return. A query then reads one word and never an entry that is being rewritten.
    std::atomic<MusicPosition> heard{};
    uint64_t frames_mixed = 0;             // since play start; the mixing thread's alone
    std::atomic<bool> stop_request{false};    // main thread -> mixing thread
    std::atomic<bool> mixing_busy{false};     // set while a block is mixed
    std::atomic<bool> thread_finished{true};  // set when the mixing thread has ended
    PlatformThread* mixing_thread_handle = nullptr;  // null when no thread runs
};
static_assert(std::atomic<MusicPosition>::is_always_lock_free, "a position entry must be one word");

extern Engine engine;

// Sets the output rate, the mixer's rate values and the block sizes. False, changing
// nothing, for a rate below 1 or one whose ring would not fit 32-bit frame counts.
bool engine_set_rate(int32_t rate);
// Resets the song to its start, links channels to voices, allocates zeroed rings and
// makes the song current with write_block and read_block at 0; mixes nothing. False
// for a null song or when memory runs out (nothing is then allocated or current).
bool engine_start_song(Song* song);
// True from song_play until song_stop: the song plays on the device and its mixing
// thread owns the song, the voices, the channels and the rings.
bool engine_song_playing();
// Releases the mix buffer and the position ring and forgets the song. The output ring
// stays: the device may still loop over it. Tolerates nothing started.
void engine_release_song();
// Releases the output ring; only once the device no longer reads it.
void engine_release_output();

// Mixes block write_block of the current song into its slice, converts it into the
// output ring, publishes its position and advances write_block. Never allocates.
void mix_block();
// Mixes all block_count blocks from write_block 0: what play start does, so the
// ring's two seconds of song are mixed before anything is heard; then publishes the
// position at the end of block 0 as heard.
void mix_whole_ring();
// Copies entry read_block into heard, for the queries.
void publish_heard();
// Mixes every finished block by the plain block-number rule, for a device that has
// played bytes_played bytes of the ring; advances read_block and publishes its entry
// as heard before each block.
// Returns the number of blocks mixed.
int32_t mix_due_blocks(uint64_t bytes_played);
// The mixing thread: polls the device every 5 ms until stop_request is set.
void mixing_thread(void* unused);
