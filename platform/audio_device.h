// The sound output: one caller-owned ring of signed 16-bit stereo frames that the
// device plays in an endless loop, and the count of bytes it has taken from it.
#pragma once
#include <cstdint>

// Opens the default output for rate frames per second, 16-bit signed stereo, silent
// until audio_device_play. False when no device can be opened (the open one, if any,
// is closed first).
bool audio_device_open(int32_t rate);
// Stops at once, discarding what is queued, and closes the device. Tolerates a
// device that was never opened; afterwards the ring is no longer read.
void audio_device_close();
// Starts playing ring (frame_count frames, left then right) from frame 0, over and
// over, and restarts the byte count at 0. A ring given earlier is dropped first.
// False, playing nothing, when no device is open or the ring is empty.
bool audio_device_play(const int16_t* ring, int32_t frame_count);
// Stops playing and forgets the ring; the device stays open. Returns once the ring
// is no longer read.
void audio_device_halt();
// Bytes taken from the ring since audio_device_play; 0 when nothing plays. 64 bits,
// so the count never wraps in practice.
uint64_t audio_device_bytes_played();
// Call after writing frames into the ring: makes them visible to the device's thread.
void audio_device_publish();
