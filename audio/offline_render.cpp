// Offline rendering: the block mixer driven by a loop instead of the device, with a
// tick handler in front of the song's that notes where a row comes round again.
#include "audio/offline_render.h"

#include <cstring>

#include "audio/block_ring.h"
#include "audio/voice.h"

namespace {

struct RepeatWatch {
    TickHandler handler;  // the song's own
    int64_t repeat_frame; // -1 until a row repeats
    uint8_t played[256 * 256];
};

RepeatWatch watch;

void watching_tick(Song* song) {
    bool row_tick = song->tick == 0;
    watch.handler(song);
    if (!row_tick || watch.repeat_frame >= 0) return;
    uint8_t& seen = watch.played[(song->order & 255) * 256 + (song->row & 255)];
    if (seen) watch.repeat_frame = (int64_t)engine.frames_mixed;
    seen = 1;
}

}  // namespace

static int64_t frames_wanted(int64_t rendered, int64_t max_frames) {
    int64_t end = max_frames;
    if (watch.repeat_frame >= 0 && watch.repeat_frame < end) end = watch.repeat_frame;
    return end - rendered;
}

int64_t render_song(Song* song, int32_t rate, int64_t max_frames, bool stop_on_repeat, RenderSink sink,
                    void* context) {
    // A song playing on the device owns the engine; the render would rewrite it underneath.
    if (!song || !sink || engine_song_playing() || !engine_set_rate(rate)) return -1;
    reset_voice_table();
    if (!engine_start_song(song)) return -1;
    watch.handler = song->tick_handler;
    watch.repeat_frame = -1;
    std::memset(watch.played, 0, sizeof watch.played);
    if (stop_on_repeat) song->tick_handler = watching_tick;
    int64_t rendered = 0;
    bool ok = true;
    while (ok && frames_wanted(rendered, max_frames) > 0) {
        int32_t block = engine.write_block;
        mix_block();
        int64_t n = frames_wanted(rendered, max_frames);
        if (n > engine.block_frames) n = engine.block_frames;
        if (n <= 0) break;
        ok = sink(engine.output_ring + (size_t)block * engine.block_frames * 2, (int32_t)n, context);
        rendered += n;
    }
    song->tick_handler = watch.handler;
    engine_release_song();
    return ok ? rendered : -1;
}
