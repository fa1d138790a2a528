// The mixing of a page. There is one thread, so instead of a thread that polls the
// device every 5 ms, the page's own callbacks (the audio callback, each animation
// frame and a 5 ms timer) call web_mixing_poll, which runs the same block scheduler.
// Starting the "thread" only switches the polling on; the stop handshake is kept.
#include <emscripten/emscripten.h>

#include "audio/block_ring.h"
#include "platform/audio_device.h"

static bool polling;

void mixing_thread(void*) { polling = true; }

extern "C" EMSCRIPTEN_KEEPALIVE void web_mixing_poll() {
    if (!polling) return;
    if (engine.stop_request.load(std::memory_order_acquire)) {
        polling = false;
        engine.thread_finished.store(true, std::memory_order_release);
        return;
    }
    mix_due_blocks(audio_device_bytes_played());
}
