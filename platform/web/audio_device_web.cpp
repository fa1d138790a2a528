// The sound output over Web Audio (web/library_intro.js): an audio worklet, or a
// ScriptProcessor node where there is none, plays the ring, and the count is what the
// listener has heard by the audio context's clock. The page's mixing hands every
// block it rewrites to the output itself, so nothing needs publishing.
#include "platform/audio_device.h"
#include "platform/web/web_imports.h"

static bool device_open;

bool audio_device_open(int32_t rate) {
    audio_device_close();
    if (rate < 1 || !web_audio_open(rate)) return false;
    device_open = true;
    return true;
}

void audio_device_close() {
    if (device_open) web_audio_close();
    device_open = false;
}

bool audio_device_play(const int16_t* ring, int32_t frame_count) {
    if (!device_open || !ring || frame_count < 1) return false;
    web_audio_play(ring, frame_count);
    return true;
}

void audio_device_halt() {
    if (device_open) web_audio_halt();
}

uint64_t audio_device_bytes_played() { return device_open ? (uint64_t)web_audio_bytes_played() : 0; }

void audio_device_publish() {}
