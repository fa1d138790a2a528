// The mixing of a page. There is one thread, so instead of a thread that polls the
// device every 5 ms, the page's own callbacks (the sound's reports, each animation
// frame and a 5 ms timer) call web_mixing_poll, which runs the same block scheduler
// and hands every block it mixed to the sound device, which plays its own copy.
// Starting the "thread" only switches the polling on; the stop handshake is kept.
#include <emscripten/emscripten.h>

#include "audio/block_ring.h"
#include "platform/audio_device.h"
#include "platform/web/web_imports.h"

static bool polling;

void mixing_thread(void*) { polling = true; }

// Runs the block scheduler for a device at bytes_played and hands the blocks it
// mixed to the sound device.
static void mix_and_hand_over(uint64_t bytes_played) {
    int32_t first = engine.write_block;
    int32_t mixed = mix_due_blocks(bytes_played);
    for (int32_t k = 0; k < mixed; k++) {
        int32_t block = (first + k) % engine.block_count;
        web_audio_write(block * engine.block_frames, engine.block_frames);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_mixing_poll() {
    if (!polling) return;
    if (engine.stop_request.load(std::memory_order_acquire)) {
        polling = false;
        engine.thread_finished.store(true, std::memory_order_release);
        return;
    }
    mix_and_hand_over(audio_device_bytes_played());
}
