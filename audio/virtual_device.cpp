// The virtual device plays the output ring block by block, so each block is handed
// on before the scheduler may refill it, and the scheduler sees every block boundary
// however far the caller moves in one step.
#include "audio/virtual_device.h"

#include "audio/block_ring.h"
#include "audio/voice.h"

static uint64_t frames_played;

bool virtual_device_play(Song* song, int32_t rate) {
    // A song playing on the device owns the engine; this would rewrite it underneath.
    if (engine_song_playing()) return false;
    virtual_device_stop();
    if (!song || !engine_set_rate(rate)) return false;
    reset_voice_table();
    if (!engine_start_song(song)) {
        engine_release_output();
        return false;
    }
    mix_whole_ring();
    frames_played = 0;
    return true;
}

bool virtual_device_advance(uint64_t frame, RenderSink sink, void* context) {
    if (!engine.current_song || engine_song_playing()) return false;
    const uint64_t block = (uint64_t)engine.block_frames;
    while (frames_played < frame) {
        uint64_t in_ring = frames_played % (uint64_t)engine.ring_frames;
        uint64_t n = block - in_ring % block;
        if (n > frame - frames_played) n = frame - frames_played;
        if (sink && !sink(engine.output_ring + in_ring * 2, (int32_t)n, context)) return false;
        frames_played += n;
        mix_due_blocks(frames_played * 4);
    }
    return true;
}

void virtual_device_stop() {
    if (engine_song_playing()) return;
    engine_release_song();
    engine_release_output();
    frames_played = 0;
}
