// The block scheduler: refills every block the device has finished. Whatever polls
// the device calls it: the mixing thread, the virtual device, or a platform's own
// callbacks where there are no threads.
#include "audio/block_ring.h"
#include "platform/audio_device.h"

int32_t mix_due_blocks(uint64_t bytes_played) {
    uint64_t frames = bytes_played / 4;
    int32_t playing = (int32_t)((frames % (uint64_t)engine.ring_frames) / (uint64_t)engine.block_frames);
    int32_t mixed = 0;
    // The writer only ever stops at the block playing, so every block from it up to
    // that one, across the ring's end too, has been played: a writer that fell
    // behind catches up wherever the device is. The block playing is never rewritten.
    while (engine.write_block != playing) {
        engine.mixing_busy.store(true, std::memory_order_relaxed);
        // Move the queries on first: the entry rewritten below is the one just left.
        int32_t next = engine.read_block.load(std::memory_order_relaxed) + 1;
        if (next == engine.block_count) next = 0;
        engine.read_block.store(next, std::memory_order_relaxed);
        publish_heard();
        mix_block();
        audio_device_publish();
        engine.mixing_busy.store(false, std::memory_order_release);
        mixed++;
    }
    return mixed;
}
