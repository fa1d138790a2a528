// The sound output over winmm's waveOut: the whole ring is one buffer that the device
// loops over endlessly, and the device's position says how many bytes it has taken.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>

#include "platform/audio_device.h"
#include "platform/byte_count.h"

namespace {

struct WaveDevice {
    HWAVEOUT handle;
    WAVEHDR header;
    bool header_prepared;
    // The device's 32-bit count, widened; restarts at 0 with every ring played.
    std::atomic<uint64_t> bytes_played;
};

WaveDevice device;

constexpr int32_t FRAME_BYTES = 4;

// Stops the device, which forgets the queued buffer and restarts its position at 0.
void stop_and_unprepare() {
    if (!device.handle) return;
    waveOutReset(device.handle);
    if (device.header_prepared) waveOutUnprepareHeader(device.handle, &device.header, sizeof(WAVEHDR));
    device.header_prepared = false;
    device.header = WAVEHDR{};
    device.bytes_played.store(0, std::memory_order_relaxed);
}

// The device's position as a byte count modulo 2^32, or false when it gives none.
bool device_position(uint32_t* bytes) {
    MMTIME time{};
    time.wType = TIME_BYTES;
    if (waveOutGetPosition(device.handle, &time, sizeof(MMTIME)) != MMSYSERR_NOERROR) return false;
    // A device may answer in another unit; samples convert, anything else is no answer.
    if (time.wType == TIME_BYTES) {
        *bytes = time.u.cb;
        return true;
    }
    if (time.wType == TIME_SAMPLES) {
        *bytes = time.u.sample * (uint32_t)FRAME_BYTES;
        return true;
    }
    return false;
}

}  // namespace

bool audio_device_open(int32_t rate) {
    audio_device_close();
    if (rate < 1) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = (DWORD)rate;
    format.nAvgBytesPerSec = (DWORD)rate * FRAME_BYTES;
    format.nBlockAlign = FRAME_BYTES;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    HWAVEOUT handle = nullptr;
    if (waveOutOpen(&handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
    device.handle = handle;
    return true;
}

void audio_device_close() {
    if (!device.handle) return;
    stop_and_unprepare();
    waveOutClose(device.handle);
    device.handle = nullptr;
}

bool audio_device_play(const int16_t* ring, int32_t frame_count) {
    if (!device.handle || !ring || frame_count < 1) return false;
    stop_and_unprepare();
    audio_device_publish();
    device.header.lpData = (LPSTR)ring;
    device.header.dwBufferLength = (DWORD)frame_count * FRAME_BYTES;
    device.header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    device.header.dwLoops = 0xFFFFFFFFu;
    if (waveOutPrepareHeader(device.handle, &device.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        device.header = WAVEHDR{};
        return false;
    }
    device.header_prepared = true;
    if (waveOutWrite(device.handle, &device.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        stop_and_unprepare();
        return false;
    }
    return true;
}

void audio_device_halt() { stop_and_unprepare(); }

uint64_t audio_device_bytes_played() {
    uint64_t previous = device.bytes_played.load(std::memory_order_acquire);
    uint32_t bytes = 0;
    if (!device.header_prepared || !device_position(&bytes)) return previous;
    uint64_t widened = platform_widen_byte_count(previous, bytes);
    // One poller in practice; should two race, the one that stored first stands.
    if (!device.bytes_played.compare_exchange_strong(previous, widened, std::memory_order_acq_rel)) return previous;
    return widened;
}

// The device reads the ring from its own thread with no handshake of ours: a fence
// keeps the frames' stores ahead of whatever the caller does next.
void audio_device_publish() { std::atomic_thread_fence(std::memory_order_release); }
