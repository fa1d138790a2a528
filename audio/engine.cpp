// Opening and closing the sound device, starting and stopping a song, and the
// position queries of the main thread.
#include "audio/engine.h"

#include "audio/block_ring.h"
#include "audio/voice.h"
#include "platform/audio_device.h"
#include "platform/platform.h"
#include "player/file_hooks.h"

static constexpr int32_t FINISH_POLL_MS = 50;

bool audio_open(int32_t rate) {
    if (!file_hooks_installed()) return false;
    audio_close();
    if (!engine_set_rate(rate)) return false;
    if (!audio_device_open(rate)) return false;
    engine.device_open = true;
    reset_voice_table();
    return true;
}

void audio_close() {
    // The thread writes into the output ring, which goes with the device.
    if (engine.current_song) song_stop(engine.current_song);
    audio_device_close();
    engine.device_open = false;
    engine_release_output();
}

static bool start_mixing_thread() {
    engine.stop_request.store(false, std::memory_order_relaxed);
    // Cleared here rather than by the thread, so a stop right after the start still
    // waits for the thread to end.
    engine.thread_finished.store(false, std::memory_order_relaxed);
    engine.mixing_thread_handle = platform_thread_start(mixing_thread, nullptr);
    if (engine.mixing_thread_handle) return true;
    engine.thread_finished.store(true, std::memory_order_relaxed);
    return false;
}

bool song_play(Song* song) {
    if (!song) return false;
    if (engine.current_song) song_stop(engine.current_song);
    if (!engine.device_open) return false;
    // A ring played before must no longer be read while it is primed again.
    audio_device_halt();
    if (!engine_start_song(song)) return false;
    mix_whole_ring();
    if (!audio_device_play(engine.output_ring, engine.ring_frames) || !start_mixing_thread()) {
        audio_device_halt();
        engine_release_song();
        return false;
    }
    return true;
}

bool song_stop(Song* song) {
    if (!song) return false;
    // Another song's thread and rings are left alone: freeing a song that never
    // played must not silence the one that does.
    if (song != engine.current_song) return true;
    engine.stop_request.store(true, std::memory_order_release);
    while (engine.mixing_busy.load(std::memory_order_acquire)) platform_sleep_ms(1);
    if (engine.mixing_thread_handle) {
        while (!engine.thread_finished.load(std::memory_order_acquire)) platform_sleep_ms(FINISH_POLL_MS);
        platform_thread_join(engine.mixing_thread_handle);
        engine.mixing_thread_handle = nullptr;
    }
    // The device goes on looping over the output ring until audio_close.
    engine_release_song();
    return true;
}

MusicPosition song_get_position(const Song* song) {
    if (!song || !engine.position_ring) return MusicPosition{};
    // One word, written whole by the mixing thread: nothing else to order with it.
    return engine.heard.load(std::memory_order_relaxed);
}

int32_t song_get_order(const Song* song) { return song_get_position(song).order; }
int32_t song_get_row(const Song* song) { return song_get_position(song).row; }
uint32_t song_get_time(const Song* song) { return song_get_position(song).elapsed_ms; }
