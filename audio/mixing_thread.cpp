// The mixing thread: polls the device every 5 ms and runs the block scheduler.
#include "audio/block_ring.h"
#include "platform/audio_device.h"

static constexpr int32_t POLL_MS = 5;

void mixing_thread(void*) {
    while (!engine.stop_request.load(std::memory_order_acquire)) {
        mix_due_blocks(audio_device_bytes_played());
        platform_sleep_ms(POLL_MS);
    }
    engine.thread_finished.store(true, std::memory_order_release);
}
