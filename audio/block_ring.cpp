// The engine's rings and the mixing of one block: ticks the song at the right
// frames, mixes the voices between ticks, converts the block and records where the
// song stands at its end.
#include "audio/block_ring.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "audio/engine_state.h"
#include "audio/clip_block.h"
#include "audio/mixer.h"
#include "audio/voice.h"
#include "player/channel.h"
#include "player/sequencer.h"

Engine engine;

// Below this a tick can be 0 frames long and a block would never fill; above it the
// ring's byte count would leave 32 bits.
static constexpr int32_t LOWEST_RATE = 1000;
static constexpr int32_t HIGHEST_RATE = 1000000;

bool engine_set_rate(int32_t rate) {
    if (rate < LOWEST_RATE || rate > HIGHEST_RATE) return false;
    set_output_rate(rate);
    engine.block_frames = (rate * BLOCK_MS / 1000 + 3) & ~3;
    engine.ring_frames = (BUFFER_MS / BLOCK_MS) * engine.block_frames * 2;
    engine.block_count = engine.ring_frames / engine.block_frames;
    return true;
}

static void reset_song(Song* song) {
    song->global_volume = song->initial_global_volume;
    song->next_order = -1;
    song->next_row = -1;
    song->speed = song->default_speed;
    song->row = song->order = song->tick_frames_left = song->tick = song->elapsed_ms = 0;
    // Songs built in code without a handler are ticked by the sequencer clock.
    if (!song->tick_handler) song->tick_handler = sequencer_tick;
    set_bpm(song, song->default_bpm);
    for (int32_t i = 0; i < song->channel_count && i < CHANNEL_COUNT; i++) {
        channel_table[i] = Channel{};
        channel_table[i].voice = &voice_table[i];
        channel_table[i].voice_index = i;
    }
}

static bool allocate_rings() {
    size_t samples = (size_t)engine.ring_frames * 2;
    if (engine.output_ring && engine.output_ring_frames != engine.ring_frames) engine_release_output();
    if (!engine.output_ring) engine.output_ring = (int16_t*)std::calloc(samples, sizeof(int16_t));
    else std::memset(engine.output_ring, 0, samples * sizeof(int16_t));
    engine.output_ring_frames = engine.output_ring ? engine.ring_frames : 0;
    engine.position_ring = new (std::nothrow) std::atomic<MusicPosition>[engine.block_count];
    // 256 spare bytes leave room to move the start to a 16-byte boundary.
    engine.mix_buffer_raw = std::calloc(samples * sizeof(float) + 256, 1);
    if (!engine.output_ring || !engine.position_ring || !engine.mix_buffer_raw) return false;
    for (int32_t k = 0; k < engine.block_count; k++)
        engine.position_ring[k].store(MusicPosition{}, std::memory_order_relaxed);
    uintptr_t aligned = ((uintptr_t)engine.mix_buffer_raw + 15) & ~(uintptr_t)15;
    engine.mix_buffer = (float*)aligned;
    return true;
}

bool engine_start_song(Song* song) {
    if (!song || engine.block_count < 1) return false;
    engine_release_song();
    reset_song(song);
    if (!allocate_rings()) {
        engine_release_song();
        return false;
    }
    engine.current_song = song;
    engine.write_block = 0;
    engine.read_block.store(0, std::memory_order_relaxed);
    engine.frames_mixed = 0;
    return true;
}

bool engine_song_playing() { return engine.mixing_thread_handle != nullptr; }

void engine_release_song() {
    std::free(engine.mix_buffer_raw);
    engine.mix_buffer_raw = nullptr;
    engine.mix_buffer = nullptr;
    engine.current_song = nullptr;
    delete[] engine.position_ring;
    engine.position_ring = nullptr;
    engine.heard.store(MusicPosition{}, std::memory_order_relaxed);
}

void engine_release_output() {
    std::free(engine.output_ring);
    engine.output_ring = nullptr;
    engine.output_ring_frames = 0;
}

// Milliseconds in n frames, each piece truncated by itself as the song's clock counts them.
static int32_t piece_ms(int32_t n) {
    return (int32_t)((double)n * (double)inverse_rate * (double)1000.0f);
}

void mix_block() {
    Song* song = engine.current_song;
    const int32_t frames = engine.block_frames;
    float* slice = engine.mix_buffer + (size_t)engine.write_block * frames * 2;
    std::memset(slice, 0, (size_t)frames * 2 * sizeof(float));
    int32_t left = song->tick_frames_left;
    for (int32_t done = 0; done < frames;) {
        if (left == 0) {
            song->tick_handler(song);
            // Read after the tick: a tempo change takes effect in the tick that made it.
            left = song->tick_frames;
        }
        int32_t n = left < frames - done ? left : frames - done;
        mix_voices(slice + (size_t)done * 2, n);
        done += n;
        left -= n;
        engine.frames_mixed += (uint64_t)n;
        song->elapsed_ms += piece_ms(n);
    }
    MusicPosition end{(uint8_t)song->order, (uint8_t)song->row, (uint32_t)song->elapsed_ms};
    engine.position_ring[engine.write_block].store(end, std::memory_order_relaxed);
    song->tick_frames_left = left;
    clip_block_to_16bit(engine.output_ring + (size_t)engine.write_block * frames * 2, slice, frames);
    if (++engine.write_block == engine.block_count) engine.write_block = 0;
}

void mix_whole_ring() {
    do mix_block();
    while (engine.write_block != 0);
    publish_heard();
}

void publish_heard() {
    int32_t block = engine.read_block.load(std::memory_order_relaxed);
    engine.heard.store(engine.position_ring[block].load(std::memory_order_relaxed), std::memory_order_relaxed);
}
