// The sound output over SDL2's audio callback: the callback copies from the ring at
// its cursor and counts the bytes it handed over. The count the engine reads is what
// has been heard: the bytes handed over less what SDL and the sound server still
// hold, carried on by the clock between callbacks.
#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/audio_device.h"
#include "platform/posix/heard_count.h"

namespace {

struct AudioDevice {
    SDL_AudioDeviceID id;
    bool subsystem_started;
    // Written only while the callback is locked out (or before the device starts).
    const int16_t* ring;
    int32_t ring_frames;
    int32_t cursor;  // next frame the callback copies
    int32_t rate;
    int32_t held_frames;  // frames handed over but not yet heard, at a callback
    std::atomic<uint64_t> bytes_handed;
    // The clock count at which frame 0 was heard, by the latest callback's reckoning.
    std::atomic<int64_t> origin;
    uint64_t last_heard;  // the reader's alone: the count never goes back
    std::atomic<uint32_t> publications;
};

AudioDevice device;

constexpr int32_t FRAME_BYTES = 4;
constexpr Uint16 CALLBACK_FRAMES = 1024;

void copy_from_ring(Uint8* out, int32_t frames) {
    for (int32_t left = frames; left > 0;) {
        int32_t n = device.ring_frames - device.cursor;
        if (n > left) n = left;
        std::memcpy(out, device.ring + (size_t)device.cursor * 2, (size_t)n * FRAME_BYTES);
        out += (size_t)n * FRAME_BYTES;
        left -= n;
        device.cursor += n;
        if (device.cursor == device.ring_frames) device.cursor = 0;
    }
}

void SDLCALL fill_from_ring(void*, Uint8* stream, int length) {
    // Pairs with audio_device_publish: what was written into the ring is seen here.
    device.publications.load(std::memory_order_acquire);
    if (!device.ring) {
        std::memset(stream, 0, (size_t)length);
        return;
    }
    int32_t frames = length / FRAME_BYTES;
    copy_from_ring(stream, frames);
    uint64_t handed = device.bytes_handed.load(std::memory_order_relaxed) + (uint64_t)frames * FRAME_BYTES;
    HeardClock clock{device.rate, SDL_GetPerformanceFrequency()};
    int64_t origin = heard_origin(&clock, (int64_t)SDL_GetPerformanceCounter(), handed / FRAME_BYTES, device.held_frames,
                                  device.origin.load(std::memory_order_relaxed));
    device.origin.store(origin, std::memory_order_relaxed);
    // Release: the mixing thread may rewrite these frames once it sees the count.
    device.bytes_handed.store(handed, std::memory_order_release);
}

void set_ring(const int16_t* ring, int32_t frame_count) {
    SDL_LockAudioDevice(device.id);
    device.ring = ring;
    device.ring_frames = frame_count;
    device.cursor = 0;
    device.bytes_handed.store(0, std::memory_order_relaxed);
    device.origin.store(HEARD_NO_ORIGIN, std::memory_order_relaxed);
    device.last_heard = 0;
    SDL_UnlockAudioDevice(device.id);
}

}  // namespace

bool audio_device_open(int32_t rate) {
    audio_device_close();
    if (rate < 1) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    device.subsystem_started = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = CALLBACK_FRAMES;
    want.callback = fill_from_ring;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware differs, so the ring's format holds.
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device.id == 0) {
        audio_device_close();
        return false;
    }
    device.rate = rate;
    device.held_frames = held_frames_of(have.samples);
    return true;
}

void audio_device_close() {
    if (device.id != 0) SDL_CloseAudioDevice(device.id);
    device.id = 0;
    device.ring = nullptr;
    device.ring_frames = 0;
    device.cursor = 0;
    device.bytes_handed.store(0, std::memory_order_relaxed);
    device.origin.store(HEARD_NO_ORIGIN, std::memory_order_relaxed);
    device.last_heard = 0;
    if (device.subsystem_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.subsystem_started = false;
}

bool audio_device_play(const int16_t* ring, int32_t frame_count) {
    if (device.id == 0 || !ring || frame_count < 1) return false;
    audio_device_publish();
    set_ring(ring, frame_count);
    SDL_PauseAudioDevice(device.id, 0);
    return true;
}

void audio_device_halt() {
    if (device.id == 0) return;
    SDL_PauseAudioDevice(device.id, 1);
    set_ring(nullptr, 0);
}

uint64_t audio_device_bytes_played() {
    uint64_t handed = device.bytes_handed.load(std::memory_order_acquire);
    int64_t origin = device.origin.load(std::memory_order_relaxed);
    HeardClock clock{device.rate, SDL_GetPerformanceFrequency()};
    uint64_t frames = heard_frames(&clock, (int64_t)SDL_GetPerformanceCounter(), origin, handed / FRAME_BYTES,
                                   device.last_heard / FRAME_BYTES);
    device.last_heard = frames * FRAME_BYTES;
    return device.last_heard;
}

void audio_device_publish() { device.publications.fetch_add(1, std::memory_order_release); }
